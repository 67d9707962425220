// Makes sure the SQL scripts and code tables embedded in the data library are registered.

#include <QtGlobal>

#include <mutex>

static void RegistrarRecursos()
{
    Q_INIT_RESOURCE(BancoDados);
}

void InicializarRecursosDados()
{
    static std::once_flag feito;
    std::call_once(feito, RegistrarRecursos);
}
