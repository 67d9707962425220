// The file work of undoing an officialized separation.

#include "TDesfazerSeparacao.h"

#include <common/Log.h>
#include <common/Relogio.h>
#include <platform/CaminhoArquivo.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Undoes a separation as one journaled batch: Desfazer checks with Verificar, plans every copy and
// removal in a TDiarioOperacao, runs the plan, has the caller mark the record and then renames the
// used copies. The plan's order matters: the current files are backed up before the kept copies
// overwrite them and before the dependant's files are removed. Until the record is marked, a
// failure goes back through the journal's Abandonar; after that, failures are only logged.
// Alteracoes stands apart and just compares files for the confirmation.
const QString ROTINA = QStringLiteral("TDesfazerSeparacao");

// The CPF becomes part of folder and file names, so Verificar lets only eleven digits through
// before a path is built from it.
bool Cpf11(const QString& cpf)
{
    static const QRegularExpression onze(QStringLiteral("^\\d{11}$"));
    return onze.match(cpf).hasMatch();
}

// nullopt means the file could not be opened; an empty file gives an empty array, so the two stay
// distinct for Alteracoes.
std::optional<QByteArray> Ler(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// The endings the restored files take when the target does not exist yet (the tax program's
// own spelling).
const QStringList TERMINACOES_ALVO = {QStringLiteral("-0000000000.xml"),
                                      QStringLiteral("-0000000000.CONF"),
                                      QStringLiteral("-0000000000.BKP")};

}   // namespace

TDesfazerSeparacao::TDesfazerSeparacao(QString pastaIrpf, QString pastaSeparacao,
                                       TOperacoesArquivoDesfazer operacoes)
    : FPastaIrpf(std::move(pastaIrpf)), FPastaSeparacao(std::move(pastaSeparacao)),
      FOp(std::move(operacoes))
{}

// Must keep the order of TERMINACOES_ALVO, since Desfazer pairs the two lists by index. Index 0
// has to stay the XML: Verificar, Alteracoes and the dependant's used copy take it by position.
QStringList TDesfazerSeparacao::Terminacoes()
{
    return {QStringLiteral("-0000000000.XML"), QStringLiteral("-0000000000.CONF"),
            QStringLiteral("-0000000000.BKP")};
}

// 5 March 2024, 14:07:09 gives "05032024_140709". The stamp goes into the backup names, so undos
// made at different seconds keep separate backups.
QString TDesfazerSeparacao::Carimbo()
{
    return AgoraLocal().toString(QStringLiteral("ddMMyyyy_hhmmss"));
}

QString TDesfazerSeparacao::BaseDeclaracao(const QString& cpf) const
{
    return JuntarCaminho(
        {FPastaIrpf, QStringLiteral("aplicacao"), QStringLiteral("dados"), cpf, cpf});
}

QString TDesfazerSeparacao::Resolvido(const QString& caminho) const
{
    return ResolverCaminho(caminho);
}

// Only reads, so it can be called before asking the user; Desfazer calls it again because the
// files may have changed in between.
ResultadoSimples TDesfazerSeparacao::Verificar(const TDadosSeparacao& dados,
                                               bool umDependente) const
{
    if (!dados.Oficializada)
        return ResultadoSimples::Falha(QStringLiteral("A separação não está oficializada."));
    if (!Cpf11(dados.CpfTitular))
        return ResultadoSimples::Falha(QStringLiteral("CPF do titular inválido: \"")
                                       + dados.CpfTitular + QLatin1Char('"'));
    if (umDependente) {
        // value(0) gives an empty string for an empty list, so a missing dependant fails the CPF
        // test instead of reading past the end. Desfazer relies on this when it calls first().
        const QString d = dados.CpfsDependentes.value(0);
        if (!Cpf11(d))
            return ResultadoSimples::Falha(QStringLiteral("CPF do dependente inválido: \"") + d
                                           + QLatin1Char('"'));
    }
    const QString dadosIrpf = Resolvido(
        JuntarCaminho({FPastaIrpf, QStringLiteral("aplicacao"), QStringLiteral("dados")}));
    if (FPastaIrpf.trimmed().isEmpty() || !QFileInfo(dadosIrpf).isDir())
        return ResultadoSimples::Falha(QStringLiteral("Pasta do programa IRPF não encontrada: ")
                                       + dadosIrpf);
    const QString original = Resolvido(JuntarCaminho(
        {FPastaSeparacao, QStringLiteral("decl_T_") + dados.CpfTitular + Terminacoes().at(0)}));
    // Only the XML copy is required. A missing CONF or BKP copy is skipped in Desfazer and the
    // current file stays.
    if (!QFileInfo(original).isFile())
        return ResultadoSimples::Falha(
            QStringLiteral("Cópia da declaração do titular não encontrada: ") + original);
    return {};
}

QStringList TDesfazerSeparacao::Alteracoes(const TDadosSeparacao& dados, bool umDependente) const
{
    QStringList linhas;
    // Compares byte by byte, so even a change in spacing counts. When either file cannot be read
    // there is nothing to compare and no line is added.
    auto compara = [&](const QString& cpf, const QString& prefixo, const QString& texto) {
        const auto atual = Ler(Resolvido(BaseDeclaracao(cpf) + TERMINACOES_ALVO.at(0)));
        const auto copia =
            Ler(Resolvido(JuntarCaminho({FPastaSeparacao, prefixo + cpf + Terminacoes().at(0)})));
        if (atual && copia && *atual != *copia)
            linhas << texto;
    };
    // The comparison uses the decl_ST_ copy, while Desfazer restores from decl_T_.
    compara(dados.CpfTitular, QStringLiteral("decl_ST_"),
            QStringLiteral("A declaração do titular foi alterada depois da separação."));
    // The list is tested here because this method does not go through Verificar, and first() needs
    // an entry.
    if (umDependente && !dados.CpfsDependentes.isEmpty())
        compara(dados.CpfsDependentes.first(), QStringLiteral("decl_SDep_"),
                QStringLiteral("A declaração do dependente foi alterada depois da separação."));
    return linhas;
}

QStringList TDesfazerSeparacao::Existentes(const QStringList& bases,
                                           const QStringList& terminacoes) const
{
    QStringList r;
    for (const QString& base : bases) {
        for (const QString& t : terminacoes) {
            const QString arquivo = Resolvido(base + t);
            if (QFileInfo(arquivo).isFile())
                r << arquivo;
        }
    }
    return r;
}

QStringList TDesfazerSeparacao::MarcarUsadas(const QStringList& arquivos,
                                             const TOperacoesArquivoDesfazer& operacoes)
{
    QStringList avisos;
    for (const QString& arquivo : arquivos) {
        if (!QFileInfo(arquivo).isFile())
            continue;   // marked before a stop
        // "decl_T_12345678901-0000000000.XML" becomes "decl_T_12345678901-0000000000.XMLdesfeito".
        // A failed rename does not stop the loop; the remaining files are still tried.
        if (!operacoes.Renomear(arquivo, arquivo + QStringLiteral("desfeito"))) {
            const QString msg = QStringLiteral("Não foi possível renomear ") + arquivo;
            RegistrarLog(ROTINA, QStringLiteral("MarcarUsadas"), msg);
            avisos << msg;
        }
    }
    return avisos;
}

ResultadoSimples TDesfazerSeparacao::Desfazer(const TDadosSeparacao& dados, bool umDependente,
                                              const std::function<ResultadoSimples()>& marcar)
{
    FAvisos.clear();
    ResultadoSimples r = Verificar(dados, umDependente);
    if (!r)
        return r;
    const QString a = dados.CpfTitular;
    const QString d = umDependente ? dados.CpfsDependentes.first() : QString();
    TDiarioOperacao diario(JuntarCaminho({FPastaSeparacao, QStringLiteral("diario")}), FOp);
    diario.DefinirPastaRestrita(FPastaSeparacao);
    // The lock comes before any planning. A failure here returns directly, while every later one
    // goes through falhar so that the journal is abandoned.
    if (!(r = diario.TravarParaNova()))
        return r;
    auto falhar = [&](const ResultadoSimples& erro) {
        return diario.Abandonar(ROTINA, QStringLiteral("Desfazer"), erro);
    };
    diario.DefinirDado(QStringLiteral("operacao"), QStringLiteral("desfazer-separacao"));
    diario.DefinirDado(QStringLiteral("id"), QString::number(dados.Id));
    // Holds the titular first and then all separated dependants, even when only the first one's
    // folder is removed.
    diario.DefinirDado(QStringLiteral("cpfs"),
                       (QStringList{a} + dados.CpfsDependentes).join(QLatin1Char(' ')));
    diario.DefinirDado(QStringLiteral("nomeA"), dados.NomeTitular);

    // The titular's current files, kept under a stamped name.
    const QString carimboT = Carimbo();
    for (int i = 0; i < 3; ++i) {
        const QString atual = Resolvido(BaseDeclaracao(a) + TERMINACOES_ALVO.at(i));
        // The titular may lack one of the three files; there is then nothing to back up for that
        // ending.
        if (!QFileInfo(atual).isFile())
            continue;
        // With CPF 12345678901 the XML backup is
        // "decl_TDS_12345678901_05032024_140709-0000000000.xmldesfeito"; toLower affects only the
        // ending.
        const QString copia = JuntarCaminho(
            {FPastaSeparacao, QStringLiteral("decl_TDS_") + a + QLatin1Char('_') + carimboT
                                  + Terminacoes().at(i).toLower() + QStringLiteral("desfeito")});
        if (!(r = diario.PlanejarCopia(atual, copia)))
            return falhar(r);
    }

    // Every file of the dependant's own folder, kept the same way.
    const QString pastaD =
        umDependente ? Resolvido(
            JuntarCaminho({FPastaIrpf, QStringLiteral("aplicacao"), QStringLiteral("dados"), d}))
                     : QString();
    QStringList arquivosD;
    if (umDependente && QFileInfo(pastaD).isDir()) {
        const QString carimboD = Carimbo();
        // Hidden and system files are listed too: one left out would be neither backed up nor
        // removed, and would keep the folder from becoming empty.
        const QStringList nomes =
            QDir(pastaD).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString& nome : nomes) {
            // The CPF is already in the backup's name, so it is cut from the file's:
            // "12345678901-0000000000.xml" leaves "-0000000000.xml", while "notas.txt" gives
            // "-notas.txt".
            const QString sufixo =
                nome.startsWith(d) ? nome.mid(d.size()) : QLatin1Char('-') + nome;
            const QString copia = JuntarCaminho(
                {FPastaSeparacao, QStringLiteral("decl_DDS_") + d + QLatin1Char('_') + carimboD
                                      + sufixo + QStringLiteral("desfeito")});
            const QString atual = JuntarCaminho({pastaD, nome});
            if (!(r = diario.PlanejarCopia(atual, copia)))
                return falhar(r);
            // Collected only once its backup is planned, so the removals below cover exactly the
            // files that have one.
            arquivosD << atual;
        }
    }

    // The titular's declaration as it was before the separation. An ending without a kept
    // copy leaves the current file.
    for (int i = 0; i < 3; ++i) {
        const QString origem = Resolvido(
            JuntarCaminho({FPastaSeparacao, QStringLiteral("decl_T_") + a + Terminacoes().at(i)}));
        if (!QFileInfo(origem).isFile())
            continue;
        const QString alvo = Resolvido(BaseDeclaracao(a) + TERMINACOES_ALVO.at(i));
        // Planned after the decl_TDS_ backup of the same target; in the reverse order the backup
        // would hold the restored file and the current one would be lost.
        if (!(r = diario.PlanejarCopia(origem, alvo)))
            return falhar(r);
    }

    // The dependant's own declaration goes.
    if (umDependente && QFileInfo(pastaD).isDir()) {
        for (const QString& atual : std::as_const(arquivosD)) {
            if (!(r = diario.PlanejarRemocao(atual)))
                return falhar(r);
        }
        // Comes after the removals because the folder has to be empty by then.
        diario.PlanejarRemocaoPastaVazia(pastaD);
    }

    // The copies this undo uses, marked once the record is.
    QStringList usadas =
        Existentes({JuntarCaminho({FPastaSeparacao, QStringLiteral("decl_T_") + a}),
                    JuntarCaminho({FPastaSeparacao, QStringLiteral("decl_ST_") + a})},
                   Terminacoes());
    // For the dependant only the XML copy is listed, unlike the titular's three endings.
    if (umDependente)
        usadas += Existentes({JuntarCaminho({FPastaSeparacao, QStringLiteral("decl_SDep_") + d})},
                             {Terminacoes().at(0)});
    // Stored before the plan runs, so the list is in the journal if the program stops between
    // marking the record and renaming. A line break separates the paths because they may contain
    // spaces.
    diario.DefinirDado(QStringLiteral("usadas"), usadas.join(QLatin1Char('\n')));

    if (!(r = diario.AbrirEExecutar(AoPasso)))
        return falhar(r);
    // Checked before the record is marked, while the files can still be put back.
    if (umDependente && QFileInfo::exists(pastaD))
        return falhar(
            ResultadoSimples::Falha(QStringLiteral("Não foi possível excluir a pasta ") + pastaD));

    // The record, in the step that closes the journal.
    if (marcar && !(r = marcar()))
        return falhar(r);
    // The record is marked: the used copies are marked before the journal closes, so that a
    // stop in between leaves them to the next start. A note or a close that fails leaves the
    // journal to the next start.
    if (!(r = diario.AnotarRegistro()))
        RegistrarLog(ROTINA, QStringLiteral("Desfazer"), r.Erro());
    FAvisos = MarcarUsadas(usadas, FOp);
    // r still holds the result of AnotarRegistro: the journal is closed only when the note was
    // written, otherwise it stays open.
    if (r && !(r = diario.Concluir()))
        RegistrarLog(ROTINA, QStringLiteral("Desfazer"), r.Erro());
    // Success even if the note, a rename or the close failed: the files are in place and the
    // record is marked, so a failure here would tell the caller that the undo had been put back.
    // Failed renames are found in Avisos().
    return {};
}
