#pragma once
// The program's services: what a higher area installs for a lower one to use (the dialogs, the
// municipality names of the code tables, the office's data for letters, the identity of the log
// lines...). One object, built in main() or by a test, owns each service by its interface, and
// each area adds its own in one `Instalar(TServicosPrograma&)`.
//
// Lower code takes what it needs by constructor or parameter; where a free routine must stay
// as it is, it reaches the object of the running program through ServicosPrograma(), the one
// accessor. A service the program cannot run without is declared with Exigir(), and the start-up
// logs every one left empty (Faltantes()).

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

class TServicosPrograma
{
public:
    TServicosPrograma() = default;
    TServicosPrograma(const TServicosPrograma&) = delete;
    TServicosPrograma& operator=(const TServicosPrograma&) = delete;

    // Installs `servico` as the program's `I`, replacing an earlier one; an empty pointer
    // removes it.
    template <class I>
    void Instalar(std::shared_ptr<I> servico)
    {
        Guardar(std::type_index(typeid(I)), std::shared_ptr<void>(std::move(servico)));
    }

    // Same, for a service owned elsewhere, which must outlive its use through this object.
    template <class I>
    void InstalarExterno(I* servico)
    {
        Instalar<I>(std::shared_ptr<I>(servico, [](I*) {}));
    }

    // The installed `I`, or nullptr. The copy keeps the service alive while it is used.
    template <class I>
    std::shared_ptr<I> Obter() const
    {
        return std::static_pointer_cast<I>(Buscar(std::type_index(typeid(I))));
    }

    // Declares that the program needs an `I`; `nome` names it in the start-up check.
    template <class I>
    void Exigir(const QString& nome)
    {
        Marcar(std::type_index(typeid(I)), nome);
    }

    // The names of the required services that nobody installed, in the order declared.
    QStringList Faltantes() const;
    // The names of every required service, in the order declared.
    QStringList Exigidos() const;

private:
    struct TEntrada
    {
        std::shared_ptr<void> servico;
        QString nome;   // set when required
        int ordem = -1;
    };
    void Guardar(std::type_index tipo, std::shared_ptr<void> servico);
    std::shared_ptr<void> Buscar(std::type_index tipo) const;
    void Marcar(std::type_index tipo, const QString& nome);

    mutable std::mutex FTrava;
    std::map<std::type_index, TEntrada> FEntradas;
    int FExigidos = 0;
};

// The services of the running program: the object of the innermost live TEscopoServicos, or,
// outside every scope, an empty object whose services are all absent (business code run with
// nothing installed takes its silent defaults).
TServicosPrograma& ServicosPrograma();

// Makes `servicos` the program's while it lives: main() holds one for the whole run, and a test
// that wires its own services holds one for its own length. Scopes nest.
class TEscopoServicos
{
public:
    explicit TEscopoServicos(TServicosPrograma& servicos);
    ~TEscopoServicos();
    TEscopoServicos(const TEscopoServicos&) = delete;
    TEscopoServicos& operator=(const TEscopoServicos&) = delete;

private:
    TServicosPrograma* FAnterior;
};
