// The journals of interrupted unifications and separations, finished or put back.

#include "TRetomadaOperacoes.h"

#include "TSimulacao.h"

#include <analysis/TDesfazerSeparacao.h>
#include <common/Log.h>
#include <platform/CaminhoArquivo.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Brings interrupted unifications, separations and their undos to a definite end. Diarios gathers
// the candidate journal folders, RetomarUm filters them by CPF, and RetomarTravado takes the lock,
// loads the journal and picks the direction: forward through Registrar and Concluir when the file
// steps are done, back through Reverter otherwise. The record is marked before the journal is
// closed, so a stop between the two leaves an open journal that can be resumed without marking the
// record twice. Folders are cleaned last, and only when nothing of the operation has to be kept.
const QString ORIGEM = QStringLiteral("TRetomadaOperacoes");

// A name "Ana" with CPF "111" gives "Ana (111)"; a missing or blank name leaves the bare CPF, so
// the sentence still says whose declaration it is.
QString Nome(const QHash<QString, QString>& dados, const QString& chave, const QString& cpf)
{
    const QString nome = dados.value(chave).trimmed();
    return nome.isEmpty() ? cpf : nome + QStringLiteral(" (") + cpf + QLatin1Char(')');
}

// The sentences of one journal: what it was, and what became of it.
struct TTextos
{
    QString Inicio;      // "A unificação das declarações de … foi interrompida antes do fim"
    QString Concluida;   // " e foi concluída agora."
    QString Desfeita;    // " e foi desfeita: …"
    // Picks the last letter of the participle in the failure sentence: "concluíd" becomes
    // "concluído" when true and "concluída" when false.
    bool Masculino = false;   // "O desfazer …"
};

// Chooses the wording by the journal's "operacao". The last return has no test of its own: it
// serves the undo of a separation and whatever value the three tests above did not match.
TTextos Textos(const QHash<QString, QString>& d)
{
    const QString operacao = d.value(QStringLiteral("operacao"));
    // The CPFs are one text separated by spaces, A first and B second. value() gives an empty
    // string past the end, so a journal with a single CPF can still build `par`, which the
    // separation sentences do not use.
    const QStringList cpfs = d.value(QStringLiteral("cpfs")).split(QLatin1Char(' '));
    const QString a = Nome(d, QStringLiteral("nomeA"), cpfs.value(0));
    const QString par =
        a + QStringLiteral(" e ") + Nome(d, QStringLiteral("nomeB"), cpfs.value(1));
    if (operacao == QLatin1String("unificacao"))
        return {QStringLiteral("A unificação das declarações de ") + par
                    + QStringLiteral(" foi interrompida antes do fim"),
                QStringLiteral(" e foi concluída agora."),
                QStringLiteral(" e foi desfeita: as duas declarações estão como antes dela."),
                false};
    if (operacao == QLatin1String("desfazer-unificacao"))
        return {QStringLiteral("O desfazer da unificação das declarações de ") + par
                    + QStringLiteral(" foi interrompido antes do fim"),
                QStringLiteral(" e foi concluído agora."),
                QStringLiteral(" e foi desfeito: a unificação continua valendo."), true};
    if (operacao == QLatin1String("separacao"))
        return {QStringLiteral("A separação da declaração de ") + a
                    + QStringLiteral(" foi interrompida antes do fim"),
                QStringLiteral(" e foi concluída agora."),
                QStringLiteral(" e foi desfeita: as declarações estão como antes dela."), false};
    return {QStringLiteral("O desfazer da separação da declaração de ") + a
                + QStringLiteral(" foi interrompido antes do fim"),
            QStringLiteral(" e foi concluído agora."),
            QStringLiteral(" e foi desfeito: a separação continua valendo."), true};
}

}   // namespace

TRetomadaOperacoes::TRetomadaOperacoes(const TExercicio& exercicio, QString pastaDados,
                                       TOperacoesArquivoDesfazer operacoes)
    : FExercicio(exercicio), FPastaDados(std::move(pastaDados)), FOp(std::move(operacoes))
{}

// Looks at the disk without taking a lock, so the list is only a set of candidates: RetomarTravado
// checks each one again once it holds the lock.
QStringList TRetomadaOperacoes::Diarios() const
{
    QStringList r;
    if (FPastaDados.trimmed().isEmpty())
        return r;
    const QString simulacao =
        ResolverCaminho(JuntarCaminho({FPastaDados, QStringLiteral("Simulacao")}));
    for (const QString& raiz :
         {simulacao, ResolverCaminho(JuntarCaminho({simulacao, QStringLiteral("Separacao")}))}) {
        if (!QFileInfo(raiz).isDir())
            continue;
        // The pattern also keeps the Separacao folder, which lies inside Simulacao, from being
        // taken for a record in the first pass.
        const QStringList pastas = ListarComCuringa(raiz, QStringLiteral("SIM_*"));
        for (const QString& p : pastas) {
            const QString diario = JuntarCaminho({raiz, p, QStringLiteral("diario")});
            // A lock alone, or an empty folder: a program stopped while it took the lock,
            // before any planning.
            if (TDiarioOperacao::Existe(diario)
                || QFileInfo::exists(diario + QStringLiteral(".lock"))
                || DirectoryIsEmpty(JuntarCaminho({raiz, p})))
                r << diario;
        }
    }
    return r;
}

// The empty CPF list switches off the filter in RetomarUm, and the false keeps it silent about
// journals whose lock it cannot take.
QStringList TRetomadaOperacoes::RetomarTodas()
{
    QStringList mensagens;
    // The list is complete before the first journal is handled, because RetomarUm may remove
    // record folders while the loop runs.
    const QStringList diarios = Diarios();
    for (const QString& d : diarios) {
        const QString m = RetomarUm(d, {}, false);
        if (!m.isEmpty())
            mensagens << m;
    }
    // A program stopped while it made the folders for a separation's lock, before the
    // record's own folder: the separations' folder stays empty. It goes, with the empty levels
    // above it, as a finished operation leaves them.
    if (!FPastaDados.trimmed().isEmpty())
        RemoverPastasVazias(ResolverCaminho(JuntarCaminho(
            {FPastaDados, QStringLiteral("Simulacao"), QStringLiteral("Separacao")})));
    return mensagens;
}

// Climbs one level per turn. With data folder /d/2024 and `pasta` /d/2024/Simulacao/Separacao, it
// removes Separacao if empty, then Simulacao if that left it empty, and stops at /d/2024, whose
// path is no longer than the limit. Only lengths are compared, so `pasta` must lie below the data
// folder.
void TRetomadaOperacoes::RemoverPastasVazias(const QString& pasta) const
{
    const QString limite = QDir::cleanPath(FPastaDados);
    for (QString p = QDir::cleanPath(pasta);
         p.size() > limite.size() && QFileInfo(p).isDir() && DirectoryIsEmpty(p);
         p = QFileInfo(p).path()) {
        // rmdir refuses a folder that is not empty, so something put there since the test above is
        // kept and the climb ends.
        if (!QDir().rmdir(p))
            break;
    }
}

// Meant to run before a new operation on these declarations: a lock that cannot be taken comes
// back as a message here, where RetomarTodas drops it. An empty list would filter nothing and go
// through every journal found.
QStringList TRetomadaOperacoes::Retomar(const QStringList& cpfs)
{
    QStringList mensagens;
    const QStringList diarios = Diarios();
    for (const QString& d : diarios) {
        const QString m = RetomarUm(d, cpfs, true);
        if (!m.isEmpty())
            mensagens << m;
    }
    return mensagens;
}

QString TRetomadaOperacoes::RetomarUm(const QString& pasta, const QStringList& cpfs,
                                      bool avisarEmAndamento)
{
    // The CPFs are read before any lock is taken, so journals of other declarations are left
    // alone. The match is on exact text: the CPFs must be passed in the form the journal keeps.
    if (!cpfs.isEmpty()) {
        const QStringList nomeados = TDiarioOperacao::LerDados(pasta)
                                         .value(QStringLiteral("cpfs"))
                                         .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A journal still being planned names nobody yet: only its own program touches it.
        if (std::none_of(cpfs.cbegin(), cpfs.cend(),
                         [&](const QString& c) { return nomeados.contains(c); }))
            return {};
    }

    // Stays false when the lock is refused, the journal cannot be read, the files cannot be put
    // back or the operation was finished forward; the folders are then left as they are. Otherwise
    // the cleaning starts at the parent: for .../SIM_7/diario that is .../SIM_7.
    bool limpar = false;
    // The journal object lives inside this call and is destroyed when it returns, so the folders
    // are removed only after it is gone.
    const QString dito = RetomarTravado(pasta, avisarEmAndamento, limpar);
    // What a stopped operation made to hold its journal goes when nothing else is in it: the
    // record's backup folder and the levels above it, up to the year's data folder.
    if (limpar)
        RemoverPastasVazias(QFileInfo(QDir::cleanPath(pasta)).path());
    return dito;
}

// An empty answer means there is nothing to tell the user: no open journal, or a lock not obtained
// while `avisarEmAndamento` is false.
QString TRetomadaOperacoes::RetomarTravado(const QString& pasta, bool avisarEmAndamento,
                                           bool& limpar)
{
    TDiarioOperacao diario(pasta, FOp);
    const ResultadoSimples travado = diario.Travar();
    if (!travado) {
        if (!avisarEmAndamento)
            return {};
        return travado.Erro();
    }
    const Resultado<bool> aberto = diario.CarregarAberto();
    if (!aberto) {
        return QStringLiteral("Uma operação interrompida não pôde ser lida (")
               + QDir::toNativeSeparators(pasta) + QStringLiteral("): ") + aberto.Erro();
    }
    // Nothing was left open, only the traces of taking the lock, so the folders may go and no
    // sentence is due.
    if (!aberto.Valor()) {
        limpar = true;
        return {};
    }
    // The values are copied while the journal is still open, so the closing sentence needs nothing
    // from it after Concluir or Reverter has run.
    QHash<QString, QString> dados;
    for (const QString& chave : {QStringLiteral("operacao"), QStringLiteral("cpfs"),
                                 QStringLiteral("nomeA"), QStringLiteral("nomeB")})
        dados.insert(chave, diario.Dado(chave));
    const TTextos t = Textos(dados);
    // What became of it, logged and said; a failure leaves the journal open.
    auto desfecho = [&](const ResultadoSimples& r, const QString& feito, const char* naoFeito) {
        // A failed unification reads "... foi interrompida antes do fim e não pôde ser concluída:
        // ", then the error, then the warning that these declarations stay blocked.
        const QString texto =
            r ? t.Inicio + feito
              : t.Inicio + QString::fromUtf8(naoFeito) + (t.Masculino ? u'o' : u'a')
                    + QStringLiteral(": ") + r.Erro()
                    + QStringLiteral(" Nenhuma outra operação com estas declarações será feita "
                                     "antes disso.");
        RegistrarLog(ORIGEM, QStringLiteral("Retomar"), texto);
        return texto;
    };
    // With every file step done only the record is missing, so going forward is the shorter way
    // and needs no file put back.
    if (diario.ArquivosFeitos()) {
        ResultadoSimples r = Registrar(FExercicio, diario);
        // A separation's undo marks its used copies once the record is marked.
        if (r && dados.value(QStringLiteral("operacao")) == QLatin1String("desfazer-separacao"))
            TDesfazerSeparacao::MarcarUsadas(
                diario.Dado(QStringLiteral("usadas")).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                FOp);
        // Closing depends on the record being marked: if Registrar failed, the journal stays open
        // and the next resumption tries again.
        if (r)
            r = diario.Concluir();
        return desfecho(r, t.Concluida, " e não pôde ser concluíd");
    }
    const ResultadoSimples r = diario.Reverter();
    limpar = r.Ok();
    return desfecho(r, t.Desfeita, " e não pôde ser desfeit");
}

ResultadoSimples TRetomadaOperacoes::RegistrarEConcluir(const TExercicio& exercicio,
                                                        TDiarioOperacao& diario)
{
    const ResultadoSimples r = Registrar(exercicio, diario);
    if (!r)
        return r;
    // The record is already marked at this point, so a failure to close must not be reported as a
    // failed operation.
    const ResultadoSimples fechado = diario.Concluir();
    if (!fechado)
        RegistrarLog(ORIGEM, QStringLiteral("Concluir"), fechado.Erro());
    return {};
}

ResultadoSimples TRetomadaOperacoes::Registrar(const TExercicio& exercicio,
                                               TDiarioOperacao& diario)
{
    // The note in the journal spares reading the record. When the record was marked but the note
    // was not written, the comparison with FUnificada further down prevents a second marking.
    if (diario.RegistroFeito())
        return {};
    const QString operacao = diario.Dado(QStringLiteral("operacao"));
    const qint64 id = diario.Dado(QStringLiteral("id")).toLongLong();
    auto naoEncontrada = [id] {
        return ResultadoSimples::Falha(
            QStringLiteral("A simulação %1 não foi encontrada.").arg(id));
    };
    auto naoGravada = [id] {
        return ResultadoSimples::Falha(
            QStringLiteral("A simulação %1 não pôde ser gravada.").arg(id));
    };
    if (operacao == QLatin1String("unificacao")
        || operacao == QLatin1String("desfazer-unificacao")) {
        // The whole record is read first because Alterar writes back every column it knows: a new
        // object holding only the changed fields would blank the names, CPFs and dates.
        TSimulacao s(exercicio);
        const auto lido = s.Ler(id);
        if (!lido)
            return ResultadoSimples::Falha(lido.Erro());
        if (!lido.Valor())
            return naoEncontrada();
        const bool unificar = operacao == QLatin1String("unificacao");
        // Writes only when the record differs from what the operation wants. For a unification,
        // "N" gives false != true and is written, while "S" gives true != true and is skipped; for
        // an undo it is the other way round.
        if ((s.FUnificada == QLatin1String("S")) != unificar) {
            if (unificar) {
                s.FUnificada = QStringLiteral("S");
                s.FContribUCpf = diario.Dado(QStringLiteral("cpfU"));
                s.FContribUNome = diario.Dado(QStringLiteral("nomeU"));
                // Date and time come from the journal, so a unification finished at a later start
                // keeps the moment noted in it. DataSimulacaoParaBanco expects the date as
                // dd/MM/yyyy.
                s.FUnificacaoData = diario.Dado(QStringLiteral("data"));
                s.FUnificacaoHora = diario.Dado(QStringLiteral("hora"));
            } else {
                // The undo empties the unified taxpayer and the unification date but leaves its
                // own trace in FDesfeita and FDesfeitaEm.
                s.FUnificada = QStringLiteral("N");
                s.FContribUCpf.clear();
                s.FContribUNome.clear();
                s.FUnificacaoData.clear();
                s.FUnificacaoHora.clear();
                s.FDesfeita = QStringLiteral("S");
                s.FDesfeitaEm = diario.Dado(QStringLiteral("desfeitaEm"));
            }
            if (!s.Alterar(id))
                return naoGravada();
        }
    } else if (operacao == QLatin1String("separacao")
               || operacao == QLatin1String("desfazer-separacao")) {
        TSeparacao s(exercicio);
        const auto lido = s.LerSeparacao(int(id));
        if (!lido)
            return ResultadoSimples::Falha(lido.Erro());
        if (!lido.Valor())
            return naoEncontrada();
        const bool separar = operacao == QLatin1String("separacao");
        if ((s.FUnificada == QLatin1String("S")) != separar) {
            // Both updates below find their row by this field.
            s.FUnificacaoId = int(id);
            if (!(separar ? s.AtualizarOficializacao() : s.AtualizarDesfazer()))
                return naoGravada();
        }
    } else {
        // Returns before AnotarRegistro, so a journal with an operation not known here is never
        // noted as recorded.
        return ResultadoSimples::Falha(QStringLiteral("Operação desconhecida no diário: ")
                                       + operacao);
    }
    // The record is marked: the operation stands. A note that cannot be written leaves the
    // journal open, finished again (the record found marked) at the next start.
    const ResultadoSimples anotado = diario.AnotarRegistro();
    if (!anotado)
        RegistrarLog(ORIGEM, QStringLiteral("Registrar"), anotado.Erro());
    return {};
}
