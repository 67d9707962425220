// The file work of officializing a unification.

#include "TOficializacaoUnificacao.h"

#include "TRetomadaOperacoes.h"
#include "TSimulacao.h"

#include <common/Documentos.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <common/RotinasProcesso.h>
#include <common/TDiarioOperacao.h>
#include <data/TParametros.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/cadastro/TIdentificador.h>
#include <platform/CaminhoArquivo.h>
#include <platform/GravacaoSegura.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Replaces declaration A with the unified one and takes B away by planning every file step in a
// journal, running the plan and then marking the record. Oficializar checks the record, the CPFs
// and both declarations before it takes the journal's lock; from there on each reported failure
// goes through diario.Abandonar. TPastasUnificacao supplies the paths, and IntegridadeAntecipada
// produces the new CONF bytes while the declarations are still untouched. The order is fixed:
// lock, plan, AbrirEExecutar, RegistrarEConcluir.
const QString ORIGEM = QStringLiteral("TOficializacaoUnificacao");
const QString NUMERO = QStringLiteral("-0000000000");

// Puts the step's message on the first line and the cause below it, so the text says what failed
// before it says why.
ResultadoSimples Passo(const QString& mensagem, const ResultadoSimples& causa)
{
    return ResultadoSimples::Falha(mensagem + QLatin1Char('\n') + causa.Erro());
}

}   // namespace

Resultado<QByteArray> IntegridadeAntecipada(const TIntegridadeDeclaracao& integridade,
                                            const TDiarioOperacao& diario, const QString& cpf,
                                            const QString& nomeArquivo, const QByteArray& xml)
{
    const QString pasta = JuntarCaminho({diario.Pasta(), QStringLiteral("integridade"), cpf});
    const QString copia = JuntarCaminho({pasta, nomeArquivo});
    // Swaps the last three characters for CONF, so nomeArquivo must end in a three-letter
    // extension: 12345678901-0000000000.xml gives 12345678901-0000000000.CONF.
    const QString conf = copia.left(copia.size() - 3) + QStringLiteral("CONF");
    if (!QDir().mkpath(pasta))
        return Resultado<QByteArray>::Falha(QStringLiteral("Não foi possível criar a pasta ")
                                            + QDir::toNativeSeparators(pasta));
    // A CONF left by an earlier run could otherwise be read below as the result of this one.
    QFile::remove(conf);
    const ResultadoSimples gravada = GravarArquivoAtomico(copia, xml);
    if (!gravada)
        return Resultado<QByteArray>::Falha(gravada.Erro());
    const ResultadoSimples feita = integridade(cpf, copia);
    if (!feita)
        return Resultado<QByteArray>::Falha(feita.Erro());
    // A success reported by the tool is not enough: the CONF must be there and readable, or the
    // plan stops.
    const auto bytes = LerArquivoInteiro(conf);
    if (!bytes)
        return Resultado<QByteArray>::Falha(
            QStringLiteral("O arquivo de integridade não foi gerado: ")
            + QDir::toNativeSeparators(conf));
    return *bytes;
}

Resultado<TPastasUnificacao> TPastasUnificacao::DoExercicio(const TExercicio& exercicio)
{
    TParametros parametros(exercicio);
    const ResultadoSimples lidos = parametros.Carregar(QString());
    if (!lidos)
        return Resultado<TPastasUnificacao>::Falha(lidos.Erro());
    TPastasUnificacao p{exercicio, {}, {}, {}};
    p.Irpf = GetIrpfPath(exercicio.AnoTrabalho(), exercicio.Exercicio(), false);
    p.Dados = exercicio.Pasta();
    // Compartilhada stays empty unless the switch is exactly "S" and the folder is not blank.
    // Oficializar takes an empty value as leave to skip all shared steps, so a switch without a
    // folder counts as sharing off.
    const TCompartilharXML& c = parametros.FCompartilharXML;
    if (c.FHabilitarCompartilhamento == QLatin1String("S")
        && !c.FLocalArmazenamentoDeclaracao.trimmed().isEmpty())
        p.Compartilhada =
            JuntarCaminho({c.FLocalArmazenamentoDeclaracao.trimmed(), exercicio.Exercicio()});
    return p;
}

QString TPastasUnificacao::Backup(qint64 id) const
{
    return ResolverCaminho(JuntarCaminho(
        {Dados, QStringLiteral("Simulacao"), QStringLiteral("SIM_") + QString::number(id)}));
}

// Returns a prefix and not a file: for 12345678901 it ends in dados/12345678901/12345678901, and
// the caller adds one of Terminacoes. Only the folder is resolved here, so callers resolve the
// full name again once the ending is on.
QString TPastasUnificacao::Declaracao(const QString& cpf) const
{
    const QString pasta = ResolverCaminho(
        JuntarCaminho({Irpf, QStringLiteral("aplicacao"), QStringLiteral("dados"), cpf}));
    return JuntarCaminho({pasta, cpf});
}

// The order is relied on: callers take index 0 as the declaration and 1 as its CONF, and the
// backup endings in Oficializar are paired with these by index.
QStringList TPastasUnificacao::Terminacoes()
{
    return {NUMERO + QStringLiteral(".xml"), NUMERO + QStringLiteral(".CONF"),
            NUMERO + QStringLiteral(".BKP")};
}

ResultadoSimples TPastasUnificacao::TravarDiario(TDiarioOperacao& diario) const
{
    diario.DefinirPastaRestrita(
        ResolverCaminho(JuntarCaminho({Dados, QStringLiteral("Simulacao")})));
    return diario.TravarParaNova();
}

QString TPastasUnificacao::Diario(const QString& backup)
{
    return JuntarCaminho({backup, QStringLiteral("diario")});
}

// MM is the month and mm the minutes, with hh on the 24-hour clock. The stamp resolves to one
// second, so two calls within the same second give the same text.
QString TPastasUnificacao::Carimbo()
{
    return AgoraLocal().toString(QStringLiteral("ddMMyyyyhhmmss"));
}

TOficializacaoUnificacao::TOficializacaoUnificacao(TPastasUnificacao pastas,
                                                   TOperacoesArquivoDesfazer operacoes,
                                                   TIntegridadeDeclaracao integridade)
    : FPastas(std::move(pastas)), FOp(std::move(operacoes)), FIntegridade(std::move(integridade))
{
    // Without a tool from the caller, ExecutarBAT is used. The lambda keeps its own copy of the
    // folder instead of capturing this, so it stays valid if the object is copied or moved. The
    // folder is read from FPastas because the parameter has already been moved from.
    if (!FIntegridade)
        FIntegridade = [pasta = FPastas.Dados](const QString& cpf, const QString& xml) {
            return ExecutarBAT(pasta, cpf, xml);
        };
}

// Needs a record not yet marked and a unified declaration that carries A's CPF. The checks run
// from cheap to costly and return directly, since no journal is held yet; success is returned only
// after the record has been closed together with the journal.
ResultadoSimples TOficializacaoUnificacao::Oficializar(qint64 id, const TDeclaracao& unificada)
{
    // 1. Checks, before any change.
    TSimulacao registro(FPastas.Exercicio);
    const auto lido = registro.Ler(id);
    // Two outcomes are kept apart: the read itself failing, and a read that worked but found no
    // such record.
    if (!lido)
        return ResultadoSimples::Falha(QStringLiteral("Erro ao ler a simulação.\n") + lido.Erro());
    if (!lido.Valor())
        return ResultadoSimples::Falha(
            QStringLiteral("A simulação %1 não foi encontrada.").arg(id));
    if (registro.FUnificada == QLatin1String("S"))
        return ResultadoSimples::Falha(QStringLiteral("As declarações desta simulação já foram "
                                                      "unificadas."));
    const QString a = registro.FContribACpf;
    const QString b = registro.FContribBCpf;
    const QString u = unificada.CpfSemPontuacao();
    // Each CPF becomes part of folder and file names below, so its form is checked before a path
    // is built from it.
    for (const QString& cpf : {a, b, u}) {
        if (!CpfDeOnzeDigitos(cpf))
            return ResultadoSimples::Falha(QStringLiteral("CPF inválido na simulação: \"") + cpf
                                           + QLatin1Char('"'));
    }
    // The unified declaration is written over A's file, so it must carry A's CPF. With A equal to
    // B, the later steps would write the merged file and then remove it as B's.
    if (u != a || a == b)
        return ResultadoSimples::Falha(
            QStringLiteral("A declaração unificada não corresponde à declaração principal da "
                           "simulação."));
    // An interrupted operation with either declaration is resolved first; the simulation was
    // then made from files that may have changed.
    const QStringList retomadas =
        TRetomadaOperacoes(FPastas.Exercicio, FPastas.Dados, FOp).Retomar({a, b});
    if (!retomadas.isEmpty())
        return ResultadoSimples::Falha(retomadas.join(QLatin1Char('\n'))
                                       + QStringLiteral("\nAbra a simulação novamente antes de "
                                                        "unificar."));
    // A is never merged twice: its declaration already the merge kept for this record.
    const QString xmlA =
        ResolverCaminho(FPastas.Declaracao(a) + TPastasUnificacao::Terminacoes().at(0));
    const auto atualA = LerArquivoInteiro(xmlA);
    const auto declUGuardada = LerArquivoInteiro(ResolverCaminho(
        JuntarCaminho({FPastas.Backup(id),
                       QStringLiteral("declU") + u + TPastasUnificacao::Terminacoes().at(0)})));
    // The files are compared byte for byte, which catches a merge already in place although the
    // record is unmarked. If either file cannot be read the check is passed over, and a
    // declaration A edited since the merge no longer matches.
    if (atualA && declUGuardada && *atualA == *declUGuardada)
        return ResultadoSimples::Falha(
            QStringLiteral("A declaração de %1 já é a unificação com a de %2 e não será unificada "
                           "de novo.")
                .arg(registro.FContribANome, registro.FContribBNome));

    const QString dadosIrpf = ResolverCaminho(
        JuntarCaminho({FPastas.Irpf, QStringLiteral("aplicacao"), QStringLiteral("dados")}));
    // The root is tested on its own because the joined path still has its fixed parts when Irpf is
    // blank, so isDir would be judging a path without a root.
    if (FPastas.Irpf.trimmed().isEmpty() || !QFileInfo(dadosIrpf).isDir())
        return ResultadoSimples::Falha(
            QStringLiteral("A pasta do programa da Receita Federal não foi encontrada: ")
            + QDir::toNativeSeparators(dadosIrpf));
    const QStringList fins = TPastasUnificacao::Terminacoes();
    const QString baseA = FPastas.Declaracao(a);
    const QString baseB = FPastas.Declaracao(b);
    // Both declarations are loaded only to prove that they read whole; the loaded object is then
    // dropped. One is about to be overwritten and the other removed, so a partial read of either
    // ends the operation here.
    for (const auto& [base, nome] :
         {std::pair{baseA, registro.FContribANome}, std::pair{baseB, registro.FContribBNome}}) {
        const QString xml = ResolverCaminho(base + fins.at(0));
        if (!QFileInfo(xml).isFile())
            return ResultadoSimples::Falha(QStringLiteral("A declaração de ") + nome
                                           + QStringLiteral(" não foi encontrada: ")
                                           + QDir::toNativeSeparators(xml));
        TDeclaracao d;
        d.CarregarXml(xml);
        if (d.EstadoCarga() != EEstadoCarga::Completo)
            return ResultadoSimples::Falha(QStringLiteral("A declaração de ") + nome
                                           + QStringLiteral(" não pôde ser lida: ")
                                           + d.ErroCarga());
    }
    // Generated once, and the same bytes go to the kept declU, the integrity tool, A's file and
    // the shared copy. The CONF therefore fits each copy, and the comparison of A with declU above
    // can work on a later call.
    const auto bytesU = unificada.GerarXml();
    if (!bytesU)
        return Passo(QStringLiteral("Erro ao gerar declaração unificada ."),
                     ResultadoSimples::Falha(bytesU.Erro()));
    const QString backup = FPastas.Backup(id);
    TDiarioOperacao diario(TPastasUnificacao::Diario(backup), FOp);
    ResultadoSimples r = FPastas.TravarDiario(diario);
    if (!r)
        return r;
    // Once the lock is held, failures must leave through here so that the journal is abandoned and
    // not just dropped. An empty message passes the cause on unchanged, as for the execution,
    // whose steps were each planned with a message of their own.
    auto falhar = [&](const QString& mensagem, const ResultadoSimples& causa) {
        return diario.Abandonar(ORIGEM, QStringLiteral("Oficializar"),
                                mensagem.isEmpty() ? causa : Passo(mensagem, causa));
    };
    // One clock reading serves both date and time, so the pair cannot straddle midnight.
    const QDateTime agora = AgoraLocal();
    // RegistrarEConcluir receives only the exercise and the journal, so whatever it needs from
    // this call has to be stored in these entries.
    diario.DefinirDado(QStringLiteral("operacao"), QStringLiteral("unificacao"));
    diario.DefinirDado(QStringLiteral("id"), QString::number(id));
    diario.DefinirDado(QStringLiteral("cpfs"), a + QLatin1Char(' ') + b);
    diario.DefinirDado(QStringLiteral("nomeA"), registro.FContribANome);
    diario.DefinirDado(QStringLiteral("nomeB"), registro.FContribBNome);
    diario.DefinirDado(QStringLiteral("cpfU"), u);
    diario.DefinirDado(QStringLiteral("nomeU"), unificada.Identificador().nome());
    diario.DefinirDado(QStringLiteral("data"), agora.toString(QStringLiteral("dd/MM/yyyy")));
    diario.DefinirDado(QStringLiteral("hora"), agora.toString(QStringLiteral("hh:mm:ss")));

    // 1. The plan, with everything it needs kept in the journal's folder.
    diario.PlanejarPasta(backup, QStringLiteral("Erro ao criar pasta de backup."));
    // Backup names end in .XML where the live ones end in .xml. The list must keep the order of
    // Terminacoes, because guardar uses one index for both.
    const QStringList finsBackup = {NUMERO + QStringLiteral(".XML"),
                                    NUMERO + QStringLiteral(".CONF"),
                                    NUMERO + QStringLiteral(".BKP")};
    // Plans the backup of one declaration's three files. A missing file is skipped without error:
    // the declaration itself was checked above, but its CONF or BKP may not exist. The first step
    // that cannot be planned ends the loop.
    auto guardar = [&](const QString& base, const QString& papel, const QString& cpf,
                       const QString& mensagem) -> ResultadoSimples {
        for (int i = 0; i < 3; ++i) {
            const QString origem = ResolverCaminho(base + fins.at(i));
            if (!QFileInfo(origem).isFile())
                continue;
            const QString nome = papel + cpf + finsBackup.at(i);
            const QString existente = ResolverCaminho(JuntarCaminho({backup, nome}));
            if (QFileInfo::exists(existente)) {
                // A kept copy is never overwritten: it moves aside under a stamped name.
                const QString aparte = JuntarCaminho(
                    {backup, papel + cpf + TPastasUnificacao::Carimbo() + finsBackup.at(i)});
                // Planned before the copy because both want the same name.
                // declA12345678901-0000000000.XML first becomes declA12345678901, the stamp, then
                // -0000000000.XML, which frees the plain name for the new copy.
                ResultadoSimples m = diario.PlanejarRenomeacao(existente, aparte, mensagem);
                if (!m)
                    return m;
            }
            ResultadoSimples c =
                diario.PlanejarCopia(origem, JuntarCaminho({backup, nome}), mensagem);
            if (!c)
                return c;
        }
        return {};
    };
    const QString msgA = QStringLiteral("Erro ao copiar a declaração A.");
    const QString msgB = QStringLiteral("Erro ao copiar declaração B.");
    const QString msgU = QStringLiteral("Erro ao gerar declaração unificada .");
    const QString msgCopiar = QStringLiteral("Erro ao copiar declaração unificada.");
    const QString msgConf = QStringLiteral("Erro ao gerar o novo arquivo CONF, com hash "
                                           "recalculado com a unificação das declarações.");
    const QString msgRemoverB =
        QStringLiteral("Erro ao remover a declaração a unificar da base da receita federal.");
    // The backups of A and B come first in the plan, ahead of the steps that overwrite A and
    // remove B.
    if (!(r = guardar(baseA, QStringLiteral("declA"), a, msgA)))
        return falhar(msgA, r);
    if (!(r = guardar(baseB, QStringLiteral("declB"), b, msgB)))
        return falhar(msgB, r);
    const QString declU = JuntarCaminho({backup, QStringLiteral("declU") + u + fins.at(0)});
    const QString declUExistente = ResolverCaminho(declU);
    // The same move aside for a declU kept from an earlier attempt. The rename is planned only if
    // the file exists; otherwise r keeps its earlier success.
    if (QFileInfo::exists(declUExistente)
        && !(r = diario.PlanejarRenomeacao(
                 declUExistente,
                 JuntarCaminho({backup, QStringLiteral("declU") + u + TPastasUnificacao::Carimbo()
                                            + fins.at(0)}),
                 msgU)))
        return falhar(msgU, r);
    if (!(r = diario.PlanejarGravacao(declU, bytesU.Valor(), msgU)))
        return falhar(msgU, r);

    // The new integrity file, made before anything changes from a copy of the unified
    // declaration under A's own file name.
    const QString confNovo = xmlA.left(xmlA.size() - 3) + QStringLiteral("CONF");
    const auto conf =
        IntegridadeAntecipada(FIntegridade, diario, u, QFileInfo(xmlA).fileName(), bytesU.Valor());
    if (!conf)
        return falhar(msgConf, ResultadoSimples::Falha(conf.Erro()));

    // A: the unified declaration and its integrity file.
    if (!(r = diario.PlanejarGravacao(xmlA, bytesU.Valor(), msgCopiar)))
        return falhar(msgCopiar, r);
    const QString confAntigo = ResolverCaminho(baseA + fins.at(1));
    // A CONF found under another spelling, such as .conf, is removed so that two do not remain.
    // The removal has to precede the write: where the file system ignores case both names are one
    // file, and removing it afterwards would delete the new CONF.
    if (QFileInfo::exists(confAntigo) && confAntigo != confNovo
        && !(r = diario.PlanejarRemocao(confAntigo, msgConf)))
        return falhar(msgConf, r);
    if (!(r = diario.PlanejarGravacao(confNovo, conf.Valor(), msgConf)))
        return falhar(msgConf, r);

    // B leaves the tax program's folder.
    for (const QString& fim : fins) {
        if (!(r = diario.PlanejarRemocao(ResolverCaminho(baseB + fim), msgRemoverB)))
            return falhar(msgRemoverB, r);
    }
    // Planned after the three removals, since the folder can be empty only once they have run.
    diario.PlanejarRemocaoPastaVazia(QFileInfo(baseB).path(), msgRemoverB);

    // The shared folder: B removed, A's new files copied.
    if (!FPastas.Compartilhada.trimmed().isEmpty()) {
        const QString msgRemover = QStringLiteral("Erro ao remover declaração unificada.");
        const QString pastaB = ResolverCaminho(JuntarCaminho({FPastas.Compartilhada, b}));
        // The shared copies of B follow the same naming, a folder and a file prefix that are both
        // the CPF.
        for (const QString& fim : fins) {
            if (!(r = diario.PlanejarRemocao(ResolverCaminho(JuntarCaminho({pastaB, b + fim})),
                                             msgRemover)))
                return falhar(msgRemover, r);
        }
        diario.PlanejarRemocaoPastaVazia(pastaB, msgRemover);
        const QString pastaU = ResolverCaminho(JuntarCaminho({FPastas.Compartilhada, u}));
        // A may have no shared folder yet, so the folder is planned ahead of the two files written
        // into it.
        diario.PlanejarPasta(pastaU, msgCopiar);
        // Only the declaration and its CONF are shared; no step is planned for a BKP of A there.
        // The second write is planned only if the first was accepted, and r holds the cause of
        // whichever failed.
        if (!(r = diario.PlanejarGravacao(ResolverCaminho(JuntarCaminho({pastaU, u + fins.at(0)})),
                                          bytesU.Valor(), msgCopiar))
            || !(r = diario.PlanejarGravacao(
                     ResolverCaminho(JuntarCaminho({pastaU, u + fins.at(1)})), conf.Valor(),
                     msgCopiar)))
            return falhar(msgCopiar, r);
    }

    // 2. The journal on disk, then the steps.
    if (!(r = diario.AbrirEExecutar(AoPasso)))
        return falhar(QString(), r);

    // 3. The record, in the step that closes the journal.
    const QString msgRegistro = QStringLiteral("Erro ao atualizar informações da simulação.");
    // The record comes last: marked any earlier, it could claim a unification whose files were
    // then put back.
    if (!(r = TRetomadaOperacoes::RegistrarEConcluir(FPastas.Exercicio, diario)))
        return falhar(msgRegistro, r);
    return {};
}
