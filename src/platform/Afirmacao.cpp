// The failed checks of FISCOR_ASSERT: to the error output and to the program's log.

#include "Afirmacao.h"

#include "TServicosPrograma.h"

#include <QString>

#include <cstdio>

void afirmacao::Falhou(const char* condicao, const char* arquivo, int linha)
{
    const QString onde = QStringLiteral("%1:%2").arg(QString::fromUtf8(arquivo)).arg(linha);
    const QString texto = QString::fromUtf8(condicao);
    std::fprintf(stderr, "Afirmação falhou: %s: %s\n", onde.toUtf8().constData(),
                 texto.toUtf8().constData());
    if (const auto registro = ServicosPrograma().Obter<IRegistroOcorrencias>())
        registro->Registrar(QStringLiteral("Afirmação"), onde, QStringLiteral("Falhou: ") + texto);
}
