// The file work of undoing a unification.

#include "TDesfazerUnificacao.h"

#include "TRetomadaOperacoes.h"
#include "TSimulacao.h"

#include <common/Documentos.h>
#include <common/Log.h>
#include <common/Relogio.h>
#include <platform/CaminhoArquivo.h>

#include <QDir>
#include <QFileInfo>

namespace {

const QString ORIGEM = QStringLiteral("TDesfazerUnificacao");
// Stands between the CPF and the extension in the backup names, as in declA, the CPF, then
// "-0000000000.XML".
const QString NUMERO = QStringLiteral("-0000000000");

// The backups' endings (found whatever their case) and the stamped ones they take.
const QStringList FINS_BACKUP = {NUMERO + QStringLiteral(".XML"), NUMERO + QStringLiteral(".CONF"),
                                 NUMERO + QStringLiteral(".BKP")};
// Matched by index with FINS_BACKUP and with TPastasUnificacao::Terminacoes(): one loop counter
// picks the source, target and stamped endings, so the three lists must keep the same order.
const QStringList FINS_DESFEITO = {NUMERO + QStringLiteral(".desfeito"),
                                   NUMERO + QStringLiteral(".CONFdesfeito"),
                                   NUMERO + QStringLiteral(".BKPdesfeito")};

}   // namespace

TDesfazerUnificacao::TDesfazerUnificacao(TPastasUnificacao pastas,
                                         TOperacoesArquivoDesfazer operacoes)
    : FPastas(std::move(pastas)), FOp(std::move(operacoes))
{}

// Changes nothing on disk, so Desfazer can run it twice. The checks build on each other: the
// record gives the CPFs, and these give the names of the backups looked for at the end.
ResultadoSimples TDesfazerUnificacao::Verificar(qint64 id) const
{
    TSimulacao registro(FPastas.Exercicio);
    const auto lido = registro.Ler(id);
    if (!lido)
        return ResultadoSimples::Falha(QStringLiteral("Erro ao ler a simulação.\n") + lido.Erro());
    // Two different outcomes: a failed read was handled above, while a read that worked but found
    // no record arrives here as false.
    if (!lido.Valor())
        return ResultadoSimples::Falha(
            QStringLiteral("A simulação %1 não foi encontrada.").arg(id));
    if (registro.FUnificada != QLatin1String("S"))
        return ResultadoSimples::Falha(
            QStringLiteral("As declarações desta simulação não estão unificadas."));
    // Both CPFs are checked before they become part of any file or folder name.
    for (const QString& cpf : {registro.FContribACpf, registro.FContribBCpf}) {
        if (!CpfDeOnzeDigitos(cpf))
            return ResultadoSimples::Falha(QStringLiteral("CPF inválido na simulação: \"") + cpf
                                           + QLatin1Char('"'));
    }
    const QString dadosIrpf = ResolverCaminho(
        JuntarCaminho({FPastas.Irpf, QStringLiteral("aplicacao"), QStringLiteral("dados")}));
    // A blank Irpf is refused on its own account, whatever the path joined from it happens to
    // point at.
    if (FPastas.Irpf.trimmed().isEmpty() || !QFileInfo(dadosIrpf).isDir())
        return ResultadoSimples::Falha(
            QStringLiteral("A pasta do programa da Receita Federal não foi encontrada: ")
            + QDir::toNativeSeparators(dadosIrpf));
    const QString backup = FPastas.Backup(id);
    for (const auto& [papel, cpf] : {std::pair{QStringLiteral("declA"), registro.FContribACpf},
                                     std::pair{QStringLiteral("declB"), registro.FContribBCpf}}) {
        // The XML is the only backup required of each declaration. The .CONF and .BKP ones may be
        // absent, and Desfazer skips them when they are.
        const QString xml = ResolverCaminho(JuntarCaminho({backup, papel + cpf + FINS_BACKUP[0]}));
        if (!QFileInfo(xml).isFile())
            return ResultadoSimples::Falha(
                QStringLiteral("O backup da declaração não foi encontrado: ")
                + QDir::toNativeSeparators(xml));
    }
    return {};
}

// Plans every copy and rename first, then runs the plan in one call and marks the record last.
// Once the journal is locked, each failure leaves through falhar, so that the journal is abandoned
// and not just dropped.
ResultadoSimples TDesfazerUnificacao::Desfazer(qint64 id)
{
    FAvisos.clear();
    ResultadoSimples r = Verificar(id);
    if (!r)
        return r;
    TSimulacao registro(FPastas.Exercicio);
    // Verificar reads into a record of its own, so the CPFs and names used below have to be read
    // here again.
    registro.Ler(id);
    const QString a = registro.FContribACpf;
    const QString b = registro.FContribBCpf;
    // Names the declU backups that get stamped in step 6. Without a valid CPF for the unified
    // declaration, they are looked for under A's.
    const QString u = CpfDeOnzeDigitos(registro.FContribUCpf) ? registro.FContribUCpf : a;
    // An interrupted operation with either declaration is resolved first.
    const QStringList retomadas =
        TRetomadaOperacoes(FPastas.Exercicio, FPastas.Dados, FOp).Retomar({a, b});
    // A message from the resumption ends this call, and the undo has to be started again by the
    // caller.
    if (!retomadas.isEmpty())
        return ResultadoSimples::Falha(retomadas.join(QLatin1Char('\n')));
    // The first check came before the resumption, so its answer is not relied on for the files
    // about to be planned.
    if (!(r = Verificar(id)))
        return r;

    const QString backup = FPastas.Backup(id);
    const QStringList fins = TPastasUnificacao::Terminacoes();
    TDiarioOperacao diario(TPastasUnificacao::Diario(backup), FOp);
    // Returned directly and not through falhar: without the lock, no step has been planned that
    // would need abandoning.
    if (!(r = FPastas.TravarDiario(diario)))
        return r;
    auto falhar = [&](const ResultadoSimples& causa) {
        return diario.Abandonar(ORIGEM, QStringLiteral("Desfazer"), causa);
    };
    const QDateTime agora = AgoraLocal();
    diario.DefinirDado(QStringLiteral("operacao"), QStringLiteral("desfazer-unificacao"));
    // RegistrarEConcluir gets only the exercise and the journal, so whatever it has to know about
    // this operation must be stored as journal data before the steps run.
    diario.DefinirDado(QStringLiteral("id"), QString::number(id));
    diario.DefinirDado(QStringLiteral("cpfs"), a + QLatin1Char(' ') + b);
    diario.DefinirDado(QStringLiteral("nomeA"), registro.FContribANome);
    diario.DefinirDado(QStringLiteral("nomeB"), registro.FContribBNome);
    diario.DefinirDado(QStringLiteral("desfeitaEm"),
                       agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));

    // 1. The unified declaration as it stands now.
    const QString baseA = FPastas.Declaracao(a);
    const QString carimboD = TPastasUnificacao::Carimbo();
    // Only the first two endings are kept as declD. These copies are planned before the
    // restoration, which writes over the same files of A.
    for (int i = 0; i < 2; ++i) {
        const QString atual = ResolverCaminho(baseA + fins.at(i));
        if (!QFileInfo(atual).isFile())
            continue;
        const QString copia =
            JuntarCaminho({backup, QStringLiteral("declD") + a + carimboD + FINS_DESFEITO.at(i)});
        if (!(r = diario.PlanejarCopia(atual, copia)))
            return falhar(r);
    }

    // 2-5. A and B from their backups, in the tax program's folder and in the shared one.
    auto restaurar = [&](const QString& papel, const QString& cpf,
                         const QString& pasta) -> ResultadoSimples {
        // Planned ahead of the copies, which need the folder to exist.
        diario.PlanejarPasta(pasta);
        for (int i = 0; i < 3; ++i) {
            const QString origem =
                ResolverCaminho(JuntarCaminho({backup, papel + cpf + FINS_BACKUP.at(i)}));
            // An absent backup plans nothing for that ending, so whatever the target folder holds
            // under it is left alone.
            if (!QFileInfo(origem).isFile())
                continue;
            const QString alvo = ResolverCaminho(JuntarCaminho({pasta, cpf + fins.at(i)}));
            ResultadoSimples c = diario.PlanejarCopia(origem, alvo);
            if (!c)
                return c;
        }
        return {};
    };
    const QString dados = ResolverCaminho(
        JuntarCaminho({FPastas.Irpf, QStringLiteral("aplicacao"), QStringLiteral("dados")}));
    // A blank shared folder switches off both shared copies, and only the tax program's folder is
    // restored.
    const bool compartilhar = !FPastas.Compartilhada.trimmed().isEmpty();
    // A goes back to the folder where Declaracao(a) finds it now, while B goes to the folder named
    // after its CPF under dados.
    if (!(r = restaurar(QStringLiteral("declA"), a, QFileInfo(baseA).path())))
        return falhar(r);
    if (compartilhar
        && !(r = restaurar(QStringLiteral("declA"), a,
                           ResolverCaminho(JuntarCaminho({FPastas.Compartilhada, a})))))
        return falhar(r);
    if (!(r = restaurar(QStringLiteral("declB"), b, ResolverCaminho(JuntarCaminho({dados, b})))))
        return falhar(r);
    if (compartilhar
        && !(r = restaurar(QStringLiteral("declB"), b,
                           ResolverCaminho(JuntarCaminho({FPastas.Compartilhada, b})))))
        return falhar(r);

    // 6. The used backups take a stamp, each role its own, so that a later officialization
    // writes new ones (a name already taken is only reported).
    for (const auto& [papel, cpf] :
         {std::pair{QStringLiteral("declA"), a}, std::pair{QStringLiteral("declB"), b},
          std::pair{QStringLiteral("declU"), u}}) {
        // One stamp covers the three endings of a role, so its XML, CONF and BKP stay recognizable
        // as a set.
        const QString carimbo = TPastasUnificacao::Carimbo();
        for (int i = 0; i < 3; ++i) {
            const QString origem =
                ResolverCaminho(JuntarCaminho({backup, papel + cpf + FINS_BACKUP.at(i)}));
            if (!QFileInfo(origem).isFile())
                continue;
            const QString destino =
                JuntarCaminho({backup, papel + cpf + carimbo + FINS_DESFEITO.at(i)});
            // Asked of the journal and not of the disk, because the steps planned so far have not
            // run yet.
            if (diario.Existira(destino)) {
                const QString aviso = QStringLiteral("Não foi possível renomear o backup ")
                                      + QDir::toNativeSeparators(origem);
                RegistrarLog(ORIGEM, QStringLiteral("Desfazer"), aviso);
                FAvisos << aviso;
                // The backup keeps its old name and the undo goes on, with the caller finding the
                // message in Avisos().
                continue;
            }
            // The renames must come after the copies in the plan, since restaurar's copies read
            // the backups under their old names.
            if (!(r = diario.PlanejarRenomeacao(origem, destino)))
                return falhar(r);
        }
    }

    // Up to here the declarations were only planned for, and this call is what changes them.
    // AoPasso is handed over now, so it has to be set before Desfazer is called.
    if (!(r = diario.AbrirEExecutar(AoPasso)))
        return falhar(r);

    // 7. The record, in the step that closes the journal.
    if (!(r = TRetomadaOperacoes::RegistrarEConcluir(FPastas.Exercicio, diario)))
        return falhar(ResultadoSimples::Falha(
            QStringLiteral("Erro ao atualizar informações da simulação.\n") + r.Erro()));
    return {};
}
