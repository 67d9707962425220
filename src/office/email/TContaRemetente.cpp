// The office's sender account of the e-mails to taxpayers.

#include "TContaRemetente.h"

#include "TEmailConta.h"

#include <common/Log.h>
#include <data/TExercicio.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString PROIBIDOS = QStringLiteral("\\/|<>*:\"?;");

}   // namespace

QString TContaRemetente::CaracteresProibidos()
{
    // Built from PROIBIDOS itself, so the message and the check in VerificarNome cannot drift
    // apart.
    QStringList lista;
    for (QChar c : PROIBIDOS)
        lista << QString(c);
    return lista.join(QLatin1Char(' '));
}

QString TContaRemetente::VerificarNome(const QString& nome)
{
    if (nome.trimmed().isEmpty())
        return QStringLiteral("Informar um nome");
    for (QChar c : nome)
        if (PROIBIDOS.contains(c))
            return QStringLiteral("Os seguintes caracteres não podem ser utilizados no nome:\n")
                   + CaracteresProibidos();
    // Catches what the loop above lets through, such as control characters or two dots in a row:
    // "a..b" holds no listed character but is refused here.
    if (!TEmailConta::NomeValido(nome.trimmed()))
        return QStringLiteral("O nome informado não pode ser utilizado como nome de arquivo.");
    return QString();
}

ResultadoSimples TContaRemetente::Salvar(const QString& pasta, const QString& nome,
                                         const TGravador& gravador)
{
    const QString erro = VerificarNome(nome);
    if (!erro.isEmpty())
        return ResultadoSimples::Falha(erro);
    if (!QDir().mkpath(pasta))
        return ResultadoSimples::Falha(QStringLiteral("Não foi possível criar a pasta %1.")
                                           .arg(QDir::toNativeSeparators(pasta)));

    TEmailConta conta;
    conta.Caminho = pasta;
    conta.Nome = nome.trimmed();
    // An empty `gravador` means the real write. The return below comes before the clean-up, so a
    // failure costs no old account.
    const ResultadoSimples gravado = gravador ? gravador(conta) : conta.Gravar();
    if (!gravado)
        return gravado;

    // Only the new account stays.
    const QString novo = QFileInfo(conta.Arquivo()).fileName();
#ifdef Q_OS_WIN
    // Where names ignore case, the folder may list the new file under the case of an older one. An
    // exact comparison would then delete the account just written.
    const Qt::CaseSensitivity caixa = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity caixa = Qt::CaseSensitive;
#endif
    const QDir dir(pasta);
    // Hidden and system files are listed too, or they would stay behind; subfolders are left
    // alone.
    const QStringList arquivos = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    QStringList naoRemovidos;
    for (const QString& a : arquivos) {
        if (a.compare(novo, caixa) == 0)
            continue;
        // A file that cannot be removed is only logged: the new account is already written, so
        // Salvar still succeeds.
        if (!QFile::remove(dir.filePath(a)))
            naoRemovidos << a;
    }
    if (!naoRemovidos.isEmpty())
        RegistrarLog(QStringLiteral("TContaRemetente"), QStringLiteral("Salvar"),
                     QStringLiteral("Arquivos de conta não removidos: %1")
                         .arg(naoRemovidos.join(QStringLiteral(", "))));
    return {};
}

QString TContaRemetente::Pasta(const TExercicio& exercicio)
{
    return exercicio.Pasta() + QStringLiteral("/Email");
}
