// The taxpayers of the exercise's tax program and the pending items of their notebooks.

#include "TRegistroPendencias.h"

#include <data/TExercicio.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>
#include <platform/ConfiguracoesMaquina.h>
#include <registry/CDeclarante.h>

#include <QDir>
#include <QFileInfo>

namespace {

// Finds the tax program's folder for an exercise, lists the taxpayers from its declaration index
// and appends a pending item to a taxpayer's notebook. The listed text is also the key for saving:
// Gravar takes the CPF back from the start of the chosen entry. Nothing is kept between calls, and
// failures come back as results with a message for the user.
const QString FALHA_LEITURA = QStringLiteral("Não foi possível ler a relação de contribuintes.");
const QString FALHA_GRAVACAO = QStringLiteral("Não foi possível gravar a pendência.");

ResultadoSimples FalhaGravacao(const QString& causa)
{
    return ResultadoSimples::Falha(FALHA_GRAVACAO + QLatin1Char('\n') + causa);
}

}   // namespace

QString TRegistroPendencias::PastaIrpf(const TExercicio& exercicio)
{
#ifdef Q_OS_WIN
    const QString programa = QStringLiteral("IRPF") + exercicio.Exercicio();
    for (const QString& chave :
         {QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + programa,
          QStringLiteral("SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\")
              + programa}) {
        // A missing value and a blank one are treated alike, so the search moves on to the next
        // key; the first folder found wins.
        const QString pasta = ConfiguracoesMaquina()
                                  .Ler(chave, QStringLiteral("InstallLocation"))
                                  .value_or(QString())
                                  .trimmed();
        if (!pasta.isEmpty())
            return QDir::fromNativeSeparators(pasta);
    }
#endif
    // Reached on Windows when neither key names a folder, and directly on other systems.
    return PastaPadraoIrpf(exercicio.Exercicio());
}

Resultado<QStringList> TRegistroPendencias::CarregarContribuintes(const TExercicio& exercicio)
{
    const QString pasta = PastaIrpf(exercicio);
    // A missing folder and an unreadable index give the same message, without a cause.
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        return Resultado<QStringList>::Falha(FALHA_LEITURA);
    const Resultado<TIndiceDeclaracoes> indice = TIndiceDeclaracoes::Ler(pasta);
    if (!indice)
        return Resultado<QStringList>::Falha(FALHA_LEITURA);
    QStringList entradas;
    for (const TEntradaIndice& e : indice.Valor().Entradas())
        entradas.append(e.Cpf + QStringLiteral(" - ") + e.Nome);
    return entradas;
}

ResultadoSimples TRegistroPendencias::Gravar(const TExercicio& exercicio, const QString& entrada,
                                             const QString& documento, const QString& observacao)
{
    // The CPF as the entry writes it, "ddd.ddd.ddd-dd" before " - ".
    const QString cpf = TIndiceDeclaracoes::CpfValido(entrada.left(14));
    if (cpf.isEmpty())
        return FalhaGravacao(QStringLiteral("O contribuinte escolhido não tem um CPF válido."));
    const QString dados = exercicio.Pasta() + QStringLiteral("/Dados");
    // mkpath also creates missing parent folders, so the first item of an exercise needs no
    // preparation.
    if (!QFileInfo(dados).isDir() && !QDir().mkpath(dados))
        return FalhaGravacao(QStringLiteral("A pasta %1 não pôde ser criada.")
                                 .arg(QDir::toNativeSeparators(dados)));
    CDeclarante caderno;
    caderno.Arquivo = dados + QLatin1Char('/') + cpf + QStringLiteral(".xml");
    // Falha is read only after a refused addition, to give the user the cause.
    if (!caderno.AdicionarPendencia(documento, QStringLiteral("0"), observacao, QString(),
                                    QString()))
        return FalhaGravacao(caderno.Falha);
    return {};
}
