// The start-up work: markers, election, upgrades, tax program folders and output folders.

#include "TTrabalhoInicial.h"

#include "ExercicioInicial.h"

#include <common/Log.h>
#include <common/Relogio.h>
#include <common/RotinasProcesso.h>
#include <common/Valor.h>
#include <data/AtualizacaoBanco.h>
#include <data/TBaseDados.h>
#include <data/TParametros.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>
#include <data/ValorBanco.h>
#include <data/migracao/ImportacaoBancoAdm.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/CaminhoArquivo.h>
#include <platform/RaizInstalacao.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <QThread>

#include <cstdlib>

namespace {

// Prepares an exercise's databases and folders before the main window opens. Executar drives the
// work: it tests the install root, elects one copy through an exclusively made INC.TXT, tries the
// copy from the previous year, checks the database and, in the elected copy alone, runs UmaVez for
// upgrades, administration data, parameters and fees. FEncerrar is the shared brake: once a step
// sets it, the later stages are skipped, though the markers are still cleared. What the user must
// read goes to FMensagens, other failures to the log. ValidaArquivoProcessamentoRede belongs
// before Executar, since a leftover INC.TXT loses the election.
const QString ROTINA = QStringLiteral("TfrmSplashScreen");

// The data area's upgrade chains and database check. A failure's text is what the user must
// be told (the log has the details).
ResultadoSimples CadeiaA(Tdm& dados, const QString& arquivo)
{
    return AtualizaEstrutura(dados, arquivo);
}

ResultadoSimples CadeiaB(Tdm& dados, const QString& arquivo)
{
    return AtualizaEstrutura2(dados, arquivo);
}

ResultadoSimples CadeiaAdm(Tdm& dados)
{
    return AtualizaEstruturaCFG(dados);
}

// A missing file counts as done, and a failed removal is only logged, so a marker that cannot be
// deleted does not stop the start.
void ApagarSeExiste(const QString& caminho)
{
    if (QFileInfo::exists(caminho) && !QFile::remove(caminho))
        RegistrarLog(ROTINA, QStringLiteral("Apagar marcador"),
                     QStringLiteral("Não foi possível apagar ") + caminho);
}

// A fee amount of the previous year as the REAL column takes it: a text with a decimal comma is
// read in Brazilian notation, anything else through the money bridge; missing or unreadable
// gives 0.
QVariant ValorHonorario(const QVariant& v)
{
    const QString texto = v.toString().trimmed();
    // The comma picks the reader: the text "1.234,56" goes through DeTextoBR, while "1234.56" or a
    // numeric column goes through LerValor.
    if (v.typeId() == QMetaType::QString && texto.contains(QLatin1Char(','))) {
        const std::optional<Valor> br = Valor::DeTextoBR(texto);
        return GravarValor(br.value_or(Valor()));
    }
    const Resultado<Valor> lido = LerValor(v);
    return GravarValor(lido ? lido.Valor() : Valor());
}

// Whether files can be made in the folder (a missing one is made first): its permission bits
// allow writing and a scratch file can be created there.
bool PastaGravavel(const QString& pasta)
{
    if (!QDir().mkpath(pasta))
        return false;
    constexpr QFileDevice::Permissions ESCRITA =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    const QFileInfo info(pasta);
    // The bits are tested beside isWritable because a Unix root user passes isWritable even on a
    // folder whose write bits are all cleared.
    if ((info.permissions() & ESCRITA) == 0 || !info.isWritable())
        return false;
    // Only a real creation settles the question. QTemporaryFile puts a unique ending in place of
    // the X's and deletes the file when it goes out of scope, so nothing stays in the folder.
    QTemporaryFile teste(QDir(pasta).filePath(QStringLiteral(".gravavel_XXXXXX")));
    return teste.open();
}

}   // namespace

// The progress object is held by reference and must outlive this one; the exercise and the hooks
// are members of its own.
TTrabalhoInicial::TTrabalhoInicial(const TExercicio& exercicio, IProgresso& progresso,
                                   TGanchosInicio ganchos)
    : FExercicio(exercicio), FProgresso(progresso), FGanchos(std::move(ganchos))
{}

QString TTrabalhoInicial::CaminhoInc()
{
    return CaminhoMarcadorInc();
}

QString TTrabalhoInicial::CaminhoAtu()
{
    return CaminhoMarcadorAtu();
}

QString TTrabalhoInicial::CaminhoCre()
{
    return TBaseDados::CaminhoMarcaCriacao();
}

// Without INC.TXT it returns at once and ATU.TXT is not looked at, whatever its age. Both times
// are taken as local time, so "another day" means the user's calendar day.
void TTrabalhoInicial::ValidaArquivoProcessamentoRede()
{
    const QFileInfo inc(CaminhoInc());
    if (!inc.exists())
        return;
    const QDateTime agora = AgoraLocal();
    const QDateTime escrita = inc.lastModified().toLocalTime();
    // The date is compared first because secsTo on two times of day knows nothing of days. On the
    // same day the distance counts both ways: written at 10:00:00, the marker stays at 10:01:00
    // (60 s) and goes at 10:01:01 (61 s). A time in the future by more than a minute, as after a
    // clock change, goes too.
    if (escrita.date() != agora.date())
        ApagarSeExiste(inc.filePath());
    else if (std::abs(escrita.time().secsTo(agora.time())) > 60)
        ApagarSeExiste(inc.filePath());
    const QFileInfo atu(CaminhoAtu());
    if (atu.exists() && atu.lastModified().toLocalTime().date() != agora.date())
        ApagarSeExiste(atu.filePath());
}

// The hook lets a caller replace the blocking sleep, which otherwise holds the calling thread for
// the whole pause.
void TTrabalhoInicial::Esperar(int ms)
{
    if (FGanchos.Esperar)
        FGanchos.Esperar(ms);
    else
        QThread::msleep(static_cast<unsigned long>(ms));
}

bool TTrabalhoInicial::EleicaoPrimeiraCopia()
{
    // The marker cannot be created in a folder that does not exist, and that failure would look
    // just like a lost election.
    QDir().mkpath(RaizInstalacao());
    QFile inc(CaminhoInc());
    // Made exclusively: of two copies starting together only one creates it.
    FPrimeiro = !inc.exists() && inc.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    // The winner closes the file but leaves it on disk, as its existence is the signal to other
    // copies; Executar removes it at the end. The loser waits once and does not try again, so it
    // goes on even if the first copy is still working.
    if (FPrimeiro)
        inc.close();
    else
        Esperar(5000);
    return FPrimeiro;
}

// Turns the result of an upgrade step into the end of the program. A failure with an empty text
// still sets FEncerrar, only without a message.
void TTrabalhoInicial::FalhaCadeia(const ResultadoSimples& r)
{
    if (r.Ok())
        return;
    FEncerrar = true;
    if (!r.Erro().isEmpty())
        FMensagens.append({TipoDialogo::Erro, r.Erro()});
}

void TTrabalhoInicial::Executar()
{
    // Nothing of the start-up can work where the install root cannot be written (databases,
    // markers, the log): the user is told which folder, and the program ends.
    if (!PastaGravavel(RaizInstalacao())) {
        FMensagens.append(
            {TipoDialogo::Erro, QStringLiteral("A pasta %1 não pode ser gravada.")
                                    .arg(QDir::toNativeSeparators(RaizInstalacao()))});
        // This return comes before the election, so there is no marker of this copy to clear.
        FEncerrar = true;
        return;
    }
    FProgresso.DefinirTexto(QStringLiteral("Verificando se existe base de dados criada."));

    EleicaoPrimeiraCopia();
    ApagarSeExiste(CaminhoCre());
    // The yearly connection is closed before the year copy and the check that follow, so neither
    // starts with it left open.
    FecharConexaoAnual(FExercicio.Dados());

    if (FPrimeiro) {
        auto migra = MigracaoDoExercicio(FExercicio);
        if (migra) {
            // The upgrade chain is registered before ExecutaMigracao so that it can run as the
            // migration's after-step. Through FalhaCadeia its failure sets FEncerrar, which later
            // keeps UmaVez from running.
            migra.Valor().SetOnAfterMigrate(
                [this] { FalhaCadeia(CadeiaA(FExercicio.Dados(), FExercicio.CaminhoBanco())); });
            auto copia = migra.Valor().ExecutaMigracao();
            // FCopiaFeita takes the value of a successful result, and UmaVez branches on it. A
            // failed copy is only logged and leaves it false, so the start goes on without the
            // previous year.
            if (copia)
                FCopiaFeita = copia.Valor();
            else
                RegistrarLog(ROTINA, QStringLiteral("Cópia do ano anterior"), copia.Erro());
        } else {
            RegistrarLog(ROTINA, QStringLiteral("Cópia do ano anterior"), migra.Erro());
        }
    }

    TBaseDados base(FExercicio, USUARIO(), Maquina());
    base.DefinirProgresso(&FProgresso);
    const ResultadoSimples verificacao = base.VerificarBaseDados();
    // Three outcomes follow: a failure with the hook set logs the detail, shows a general text and
    // ends the program; a failure without it shows the check's own text, if there is one, and goes
    // on; a success may still carry a warning.
    if (!verificacao && FGanchos.EncerrarSeVerificacaoFalhar) {
        RegistrarLog(ROTINA, QStringLiteral("VerificarBaseDados"), verificacao.Erro());
        FecharConexaoAnual(FExercicio.Dados());
        FMensagens.append({TipoDialogo::Erro,
                           QStringLiteral("Ocorreu erro durante a verificação do banco de dados. "
                                          "Verifique o arquivo de LOG.")});
        FEncerrar = true;
    } else if (!verificacao) {
        if (!verificacao.Erro().isEmpty())
            FMensagens.append({TipoDialogo::Erro, verificacao.Erro()});
        FecharConexaoAnual(FExercicio.Dados());
    } else if (!base.Aviso().isEmpty()) {
        FMensagens.append({TipoDialogo::Aviso, base.Aviso()});
    }

    // FEncerrar may already be set here, by the after-migration step or by the failed check.
    if (FPrimeiro && !FEncerrar)
        UmaVez();

    if (!FEncerrar) {
        FProgresso.DefinirTexto(QStringLiteral("Identificando diretórios do IRPF"));
        auto localizar = FGanchos.LocalizarIrpf;
        // The default captures the working year by value and needs only the exercise year as its
        // argument.
        if (!localizar)
            localizar = [trabalho = FExercicio.AnoTrabalho()](const QString& ano) {
                return GetIrpfPath(trabalho, ano, false);
            };
        // The result is either a folder or the text of DiretorioIrpfNaoEncontrado, which is
        // compared further down to decide whether taxpayers can be loaded.
        FCaminhoIrpfAtual = base.MensagemDirIrpf(localizar);
        FProgresso.DefinirTexto(QString());
    }
    ApagarSeExiste(CaminhoCre());

    // Interrupted operations are settled before CarregarContribuintes, so that the load does not
    // read files left half changed.
    if (!FEncerrar && FGanchos.RetomarOperacoes) {
        FProgresso.DefinirTexto(QStringLiteral("Verificando operações interrompidas"));
        const QStringList retomadas = FGanchos.RetomarOperacoes(FExercicio);
        for (const QString& m : retomadas)
            FMensagens.append({TipoDialogo::Aviso, m});
        FProgresso.DefinirTexto(QString());
    }

    if (!FEncerrar) {
        // A missing tax program skips only the taxpayer load; the output folders are still made.
        if (FCaminhoIrpfAtual == DiretorioIrpfNaoEncontrado()) {
            FMensagens.append(
                {TipoDialogo::Informacao, MensagemIrpfNaoEncontrado(FExercicio.Exercicio())});
        } else if (FGanchos.CarregarContribuintes) {
            FGanchos.CarregarContribuintes(FExercicio, FProgresso);
        }
        CriarPastasSaida();
    }
    // Only the copy that made INC.TXT removes it, also when FEncerrar is set. Removing it from
    // another copy would reopen the election while the first is still at work.
    if (FPrimeiro)
        ApagarSeExiste(CaminhoInc());
}

// The order matters: the chains bring the yearly database up to date before parameters, price
// tables and fees use it. A chain failure ends the method early, while a failed import, parameter
// load or fee copy is logged and the work goes on.
void TTrabalhoInicial::UmaVez()
{
    FalhaCadeia(CadeiaA(FExercicio.Dados(), FExercicio.CaminhoBanco()));
    if (!FEncerrar)
        FalhaCadeia(CadeiaB(FExercicio.Dados(), FExercicio.CaminhoBanco()));
    // Holds from 2024 on: 2023 skips the whole administration block.
    if (!FEncerrar && FExercicio.Ano() > 2023) {
        const QString banco2024 =
            JuntarCaminho({RaizInstalacao(), QStringLiteral("2024/Dados/Fiscor.adb")});
        const QString pastaAdm = JuntarCaminho({RaizInstalacao(), QStringLiteral("Fiscor")});
        // The 2024 database is upgraded here only while the Fiscor folder does not exist; once it
        // does, later starts skip this step.
        if (QFileInfo::exists(banco2024) && !QFileInfo::exists(pastaAdm)) {
            CadeiaA(FExercicio.Dados(), banco2024);   // failures on another file pass silently
            CadeiaB(FExercicio.Dados(), banco2024);
        }
        // An administration database of 0 bytes is kept aside, and the user told, before a
        // new one is made below.
        const Resultado<QString> vazio = TBaseDados::PorDeLadoBancoVazio(
            FExercicio.Dados(), Tdm::CaminhoBancoAdm(), EConexao::fdcFiscorCfg);
        // A failure to move the empty database aside stops the start, as creating the new one
        // would otherwise meet the old file. An empty name in a successful result means nothing
        // was moved and no warning is due.
        if (!vazio) {
            FalhaCadeia(ResultadoSimples::Falha(vazio.Erro()));
            return;
        }
        if (!vazio.Valor().isEmpty())
            FMensagens.append({TipoDialogo::Aviso, TBaseDados::AvisoBancoVazio(
                                                       Tdm::CaminhoBancoAdm(), vazio.Valor())});
        // A failed import is only logged, but a failed administration chain ends the program.
        const ResultadoSimples adm = ImportaDadosBancoAdm(FExercicio);
        if (!adm)
            RegistrarLog(ROTINA, QStringLiteral("ImportaDadosBancoAdm"), adm.Erro());
        FalhaCadeia(CadeiaAdm(FExercicio.Dados()));
    }
    if (FEncerrar)
        return;

    const QString geral =
        JuntarCaminho({RaizInstalacao(), QStringLiteral("2024/Dados/Geral.xml")});
    {
        TParametros parametros(FExercicio);
        const ResultadoSimples r =
            parametros.Carregar(QFileInfo::exists(geral) ? geral : QString());
        if (!r)
            RegistrarLog(ROTINA, QStringLiteral("Parâmetros"), r.Erro());
    }
    // Without a copy this run, the migration object is used for its structure update alone.
    if (!FCopiaFeita) {
        auto migra = MigracaoDoExercicio(FExercicio);
        if (migra)
            migra.Valor().AtualizaEstruturaDB();
    }
    if (FGanchos.TabelasPreco)
        FGanchos.TabelasPreco(FExercicio, FProgresso);
    // Fees are brought over only after a fresh copy. Otherwise the flag is set to 1 at once, and a
    // later MigraHonorarioAnoBase2016 on this database returns early.
    if (FCopiaFeita) {
        const ResultadoSimples r = MigraHonorarioAnoBase2016(FExercicio);
        if (!r)
            RegistrarLog(ROTINA, QStringLiteral("MigraHonorarioAnoBase2016"), r.Erro());
    } else {
        auto banco = FExercicio.AbrirBanco();
        if (banco) {
            TTransacao t(banco.Valor());
            QSqlQuery q(banco.Valor());
            if (t.Inicio()
                && q.exec(QStringLiteral("UPDATE Parametro SET "
                                         "ImportacaoHonorario2016 = 1")))
                t.Confirmar();
        }
    }
}

ResultadoSimples TTrabalhoInicial::MigraHonorarioAnoBase2016(const TExercicio& exercicio)
{
    auto anual = exercicio.AbrirBanco();
    if (!anual)
        return ResultadoSimples::Falha(anual.Erro());
    QSqlDatabase cn = anual.Valor();
    {
        // The inner block ends this query before the inserts start on the same connection.
        QSqlQuery p(cn);
        if (!p.exec(QStringLiteral("SELECT ImportacaoHonorario2016 FROM Parametro")))
            return ResultadoSimples::Falha(Tdm::MensagemErro(p.lastError(), cn));
        // A NULL flag reads as 0 and so counts as not yet copied.
        if (p.next() && p.value(0).toInt() == 1)
            return {};
    }
    // The previous exercise's database, on the same data module.
    auto anterior = TExercicio(exercicio.Ano() - 1, &exercicio.Dados()).AbrirBanco();
    if (!anterior)
        return ResultadoSimples::Falha(anterior.Erro());

    auto registro = exercicio.AbrirRegistro();
    if (!registro)
        return ResultadoSimples::Falha(registro.Erro());
    // The ids are gathered once so that each fee needs only a hash lookup; a fee whose taxpayer is
    // no longer in the registry is skipped.
    QSet<qint64> contribuintes;
    {
        QSqlQuery c(registro.Valor());
        if (!c.exec(QStringLiteral("SELECT ContribuinteId FROM Contribuinte")))
            return ResultadoSimples::Falha(Tdm::MensagemErro(c.lastError(), registro.Valor()));
        while (c.next())
            contribuintes.insert(c.value(0).toLongLong());
    }
    QSqlQuery h(anterior.Valor());
    if (!h.exec(QStringLiteral(
            "SELECT HonorarioId, Data, Hora, _Situacao, ContribuinteId, Nome, Valor, "
            "DataPagamento, ValorPagamento FROM Honorario ORDER BY HonorarioId")))
        return ResultadoSimples::Falha(Tdm::MensagemErro(h.lastError(), anterior.Valor()));
    while (h.next()) {
        if (!contribuintes.contains(h.value(4).toLongLong()))
            continue;
        // Each fee has its own transaction, so a row that fails is logged and undone without
        // losing those already copied.
        TTransacao t(cn);
        if (!t.Inicio())
            continue;
        QSqlQuery ins(cn);
        ins.prepare(QStringLiteral(
            "INSERT INTO Honorario (Data, Hora, _Situacao, ContribuinteId, Nome, Valor, "
            "DataPagamento, ValorPagamento, PrecoGrupoContribId, AnoBase, QtdeHoras, "
            "PorcentagemDesconto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 2016, 0, 0)"));
        // The bind order must follow the column list: columns 1 to 8 of the SELECT fill the eight
        // placeholders. Column 0, the old HonorarioId, serves only the ordering and is not carried
        // over.
        ins.addBindValue(h.value(1));
        ins.addBindValue(h.value(2));
        ins.addBindValue(h.value(3));
        ins.addBindValue(h.value(4));
        ins.addBindValue(h.value(5));
        ins.addBindValue(ValorHonorario(h.value(6)));
        // A blank payment date is stored as NULL, since an invalid QVariant binds as NULL, and not
        // as an empty text.
        ins.addBindValue(h.value(7).toString().trimmed().isEmpty() ? QVariant() : h.value(7));
        ins.addBindValue(ValorHonorario(h.value(8)));
        if (ins.exec()) {
            t.Confirmar();
        } else {
            RegistrarLog(ROTINA, QStringLiteral("MigraHonorarioAnoBase2016"),
                         Tdm::MensagemErro(ins.lastError(), cn));
            t.Desfazer();
        }
    }
    TTransacao t(cn);
    QSqlQuery marca(cn);
    // With the flag at 1 the check at the top returns early, so a second call does not insert the
    // same fees again.
    if (t.Inicio()
        && marca.exec(QStringLiteral("UPDATE Parametro SET ImportacaoHonorario2016 = 1")))
        t.Confirmar();
    // The previous exercise's database is not needed for the rest of the run.
    QSqlDatabase bancoAnterior = anterior.Valor();
    bancoAnterior.close();
    return {};
}

QString TTrabalhoInicial::MensagemIrpfNaoEncontrado(const QString& ano)
{
    return QStringList{
        QStringLiteral("Não foi possível encontrar a instalação do IRPF ") + ano,
        QStringLiteral("neste computador."),
        QStringLiteral("Verifique se o IRPF ") + ano
            + QStringLiteral(" está disponível e instalado."),
        QStringLiteral("Caso queira fazer uma busca automática após o Fiscor aberto,"),
        QStringLiteral("acesse: Configurações > Dados da Empresa > Declarações XML > E Clique em "
                       "REDEFINIR."),
    }
        .join(QLatin1Char('\r'));
}

void TTrabalhoInicial::CriarPastasSaida()
{
    QStringList pastas{
        JuntarCaminho({FExercicio.Pasta(), QStringLiteral("Exportacao")}),
        JuntarCaminho({FExercicio.Pasta(), QStringLiteral("Simulacao")}),
        JuntarCaminho({RaizInstalacao(), QStringLiteral("Modelos")}),
        JuntarCaminho({RaizInstalacao(), QStringLiteral("RelatoriosCartas")}),
    };
    for (const QString& pasta : std::as_const(FGanchos.PastasAno))
        pastas << JuntarCaminho({FExercicio.Pasta(), pasta});
    // mkpath also succeeds on a folder that is already there, so this can run at each start. A
    // failure is logged and the remaining folders are still tried.
    for (const QString& pasta : std::as_const(pastas)) {
        if (!QDir().mkpath(pasta))
            RegistrarLog(ROTINA, QStringLiteral("Pastas de saída"),
                         QStringLiteral("Não foi possível criar a pasta ") + pasta);
    }
}
