// The file work of officializing a separation.

#include "TOficializacaoSeparacao.h"

#include "TRetomadaOperacoes.h"
#include "TSimulacao.h"

#include <common/Documentos.h>
#include <common/Log.h>
#include <common/RotinasProcesso.h>
#include <declaration/TDeclaracao.h>
#include <platform/CaminhoArquivo.h>

#include <QDir>
#include <QFileInfo>

namespace {

const QString ORIGEM = QStringLiteral("TOficializacaoSeparacao");
const QString NUMERO = QStringLiteral("-0000000000");
const QString ERRO = QStringLiteral("Ocorreram erros no processamento.");

// Puts the general heading above the cause. Some refusals in Oficializar skip it and show their
// own message alone.
ResultadoSimples Erro(const QString& causa)
{
    return ResultadoSimples::Falha(ERRO + QLatin1Char('\n') + causa);
}

}   // namespace

TOficializacaoSeparacao::TOficializacaoSeparacao(TPastasUnificacao pastas,
                                                 TOperacoesArquivoDesfazer operacoes,
                                                 TIntegridadeDeclaracao integridade)
    : FPastas(std::move(pastas)), FOp(std::move(operacoes)), FIntegridade(std::move(integridade))
{
    // Without a function from the caller, the integrity step runs ExecutarBAT. The folder is
    // copied into the lambda, which then does not depend on this object, and it is taken from
    // FPastas because the parameter has already been moved from.
    if (!FIntegridade)
        FIntegridade = [pasta = FPastas.Dados](const QString& cpf, const QString& xml) {
            return ExecutarBAT(pasta, cpf, xml);
        };
}

// Each separation has its own folder: id 7 gives Simulacao/Separacao/SIM_7 under Dados.
QString TOficializacaoSeparacao::Backup(int id) const
{
    return ResolverCaminho(
        JuntarCaminho({FPastas.Dados, QStringLiteral("Simulacao"), QStringLiteral("Separacao"),
                       QStringLiteral("SIM_") + QString::number(id)}));
}

// Works in three stages: checks that only return an error, a plan built in the journal, then the
// run and the marking of the record. With UmDependente the dependant gets a declaration of its
// own; otherwise only the holder's files are rewritten and the dependant's fields of the request
// are not used.
ResultadoSimples TOficializacaoSeparacao::Oficializar(const TPedidoSeparacao& p)
{
    // 1. Checks, before any change.
    if (p.Id <= 0)
        return Erro(QStringLiteral("A simulação da separação não foi gravada."));
    TSeparacao registro(FPastas.Exercicio);
    const auto lido = registro.LerSeparacao(p.Id);
    if (!lido)
        return Erro(lido.Erro());
    // A record of another type is answered as not found, so that an id of some other simulation is
    // not officialized as a separation.
    if (!lido.Valor() || registro.FTipo != QLatin1String("S"))
        return Erro(QStringLiteral("A separação %1 não foi encontrada.").arg(p.Id));
    if (registro.FUnificada == QLatin1String("S"))
        return Erro(QStringLiteral("A separação %1 já foi oficializada.").arg(p.Id));
    const QString c = p.CpfTitular;
    const QString d = p.CpfDependente;
    // The dependant's CPF counts only when there is one to separate. The message quotes the wrong
    // CPF: with a valid holder it shows the dependant's, otherwise the holder's.
    if (!CpfDeOnzeDigitos(c) || (p.UmDependente && !CpfDeOnzeDigitos(d)))
        return Erro(QStringLiteral("CPF inválido na simulação: \"") + (CpfDeOnzeDigitos(c) ? d : c)
                    + QLatin1Char('"'));
    // Both declarations are dereferenced further down, so null pointers have to stop here.
    if (!p.Titular || (p.UmDependente && !p.Dependente))
        return Erro(QStringLiteral("A simulação da separação não foi calculada."));

    // An interrupted operation with these declarations is resolved first; the simulation was
    // then made from files that may have changed.
    QStringList cpfs = {c};
    if (p.UmDependente)
        cpfs << d;
    const QStringList retomadas =
        TRetomadaOperacoes(FPastas.Exercicio, FPastas.Dados, FOp).Retomar(cpfs);
    // Even a resumption that went well ends the call, since the simulated declarations in the
    // request may no longer match the files.
    if (!retomadas.isEmpty())
        return ResultadoSimples::Falha(retomadas.join(QLatin1Char('\n'))
                                       + QStringLiteral("\nAbra a simulação novamente antes de "
                                                        "separar."));

    const QString dados = ResolverCaminho(
        JuntarCaminho({FPastas.Irpf, QStringLiteral("aplicacao"), QStringLiteral("dados")}));
    if (FPastas.Irpf.trimmed().isEmpty() || !QFileInfo(dados).isDir())
        return Erro(QStringLiteral("A pasta do programa da Receita Federal não foi encontrada: ")
                    + QDir::toNativeSeparators(dados));
    const QStringList fins = TPastasUnificacao::Terminacoes();
    const QString baseC = FPastas.Declaracao(c);
    // Resolved to the name found on disk, which is then used for the write too, so the holder's
    // file is replaced and not doubled under another spelling.
    const QString xmlC = ResolverCaminho(baseC + fins.at(0));
    if (!QFileInfo(xmlC).isFile())
        return Erro(QStringLiteral("A declaração do titular não foi encontrada: ")
                    + QDir::toNativeSeparators(xmlC));
    // The holder's declaration must have been read whole, and must still read whole: what was
    // not read would be lost in the file written over it.
    {
        TDeclaracao lida;
        // Two loads must be complete: the one the simulation was made from, and this fresh one of
        // the file as it is now.
        lida.CarregarXml(xmlC);
        const EEstadoCarga simulada = p.Titular->EstadoCarga();
        if (simulada != EEstadoCarga::Completo || lida.EstadoCarga() != EEstadoCarga::Completo)
            return Erro(QStringLiteral("A declaração do titular não pôde ser lida por inteiro e "
                                       "não será alterada: ")
                        + QDir::toNativeSeparators(xmlC)
                        + (lida.ErroCarga().isEmpty()
                               ? QString()
                               : QStringLiteral(" (") + lida.ErroCarga() + QLatin1Char(')')));
    }
    const QString baseD = p.UmDependente ? FPastas.Declaracao(d) : QString();
    // The separation creates this file, and one already there would be overwritten.
    if (p.UmDependente && QFileInfo::exists(ResolverCaminho(baseD + fins.at(0))))
        return ResultadoSimples::Falha(
            QStringLiteral("O dependente já possui declaração no programa da Receita Federal."));
    // Both XMLs are generated before the journal exists, so a failure leaves nothing to put back.
    // The same bytes then serve the backup copy, the integrity file and the final declaration,
    // which keeps the three in agreement.
    const auto bytesST = p.Titular->GerarXml();
    if (!bytesST)
        return Erro(bytesST.Erro());
    // Starts as an empty success, which stays unused when no dependant is separated.
    Resultado<QByteArray> bytesSDep = QByteArray();
    if (p.UmDependente && !(bytesSDep = p.Dependente->GerarXml()))
        return Erro(bytesSDep.Erro());

    const QString backup = Backup(p.Id);
    TDiarioOperacao diario(TPastasUnificacao::Diario(backup), FOp);
    ResultadoSimples r = FPastas.TravarDiario(diario);
    if (!r)
        return r;
    // Adds the general heading to whatever Abandonar returns, so failures during planning and
    // running read like those of the checks.
    auto falhar = [&](const ResultadoSimples& causa) {
        return Erro(diario.Abandonar(ORIGEM, QStringLiteral("Oficializar"), causa).Erro());
    };
    diario.DefinirDado(QStringLiteral("operacao"), QStringLiteral("separacao"));
    diario.DefinirDado(QStringLiteral("id"), QString::number(p.Id));
    // Holds one CPF or two, separated by a space, following the same list given to the resumption.
    diario.DefinirDado(QStringLiteral("cpfs"), cpfs.join(QLatin1Char(' ')));
    diario.DefinirDado(QStringLiteral("nomeA"), registro.FNomeA);

    // 2. The plan: the holder's files and the two new declarations in the backup folder.
    diario.PlanejarPasta(backup);
    auto guardarComo = [&](const QString& nome) -> ResultadoSimples {
        // A kept copy is never overwritten: it moves aside under a stamped name.
        const QString existente = ResolverCaminho(JuntarCaminho({backup, nome}));
        if (!diario.Existira(existente))
            return {};
        // The stamp goes in just before the number: "decl_T_", the CPF, the stamp, then
        // "-0000000000.XML". Every name passed in must therefore contain NUMERO.
        const int traco = nome.indexOf(NUMERO);
        const QString aparte = nome.left(traco) + TPastasUnificacao::Carimbo() + nome.mid(traco);
        return diario.PlanejarRenomeacao(existente, JuntarCaminho({backup, aparte}));
    };
    const QStringList finsBackup = {NUMERO + QStringLiteral(".XML"),
                                    NUMERO + QStringLiteral(".CONF"),
                                    NUMERO + QStringLiteral(".BKP")};
    for (int i = 0; i < 3; ++i) {
        const QString origem = ResolverCaminho(baseC + fins.at(i));
        // The XML was checked above, but the other two files may not exist and are then left out
        // of the backup.
        if (!QFileInfo(origem).isFile())
            continue;
        const QString nome = QStringLiteral("decl_T_") + c + finsBackup.at(i);
        // Moving the old copy aside must be planned before the new one, which takes the same name.
        if (!(r = guardarComo(nome))
            || !(r = diario.PlanejarCopia(origem, JuntarCaminho({backup, nome}))))
            return falhar(r);
    }
    const QString nomeST = QStringLiteral("decl_ST_") + c + fins.at(0);
    if (!(r = guardarComo(nomeST))
        || !(r = diario.PlanejarGravacao(JuntarCaminho({backup, nomeST}), bytesST.Valor())))
        return falhar(r);
    if (p.UmDependente) {
        const QString nomeSDep = QStringLiteral("decl_SDep_") + d + fins.at(0);
        if (!(r = guardarComo(nomeSDep))
            || !(
                r = diario.PlanejarGravacao(JuntarCaminho({backup, nomeSDep}), bytesSDep.Valor())))
            return falhar(r);
    }

    // The integrity files the new declarations will have, made before anything changes.
    const auto confC = IntegridadeAntecipada(FIntegridade, diario, c, QFileInfo(xmlC).fileName(),
                                             bytesST.Valor());
    // From the lock onwards a failure goes through falhar, even here, where the declarations are
    // still untouched.
    if (!confC)
        return falhar(ResultadoSimples::Falha(confC.Erro()));
    // These stay empty without a dependant, and each later use is guarded by the same condition.
    const QString pastaD = p.UmDependente ? QFileInfo(baseD).path() : QString();
    const QString xmlD = p.UmDependente ? JuntarCaminho({pastaD, d + fins.at(0)}) : QString();
    Resultado<QByteArray> confD = QByteArray();
    if (p.UmDependente
        && !(confD = IntegridadeAntecipada(FIntegridade, diario, d, QFileInfo(xmlD).fileName(),
                                           bytesSDep.Valor())))
        return falhar(ResultadoSimples::Falha(confD.Erro()));

    // 3. The dependant's own declaration first: the holder's loses the dependant only after it.
    if (p.UmDependente) {
        // A dependant without a declaration may have no folder yet, so it is planned before the
        // files in it.
        diario.PlanejarPasta(pastaD);
        // Dropping the last three characters swaps the extension: a name ending in ".XML" becomes
        // one ending in ".CONF". This relies on the first ending having a three-letter extension.
        if (!(r = diario.PlanejarGravacao(xmlD, bytesSDep.Valor()))
            || !(r = diario.PlanejarGravacao(xmlD.left(xmlD.size() - 3) + QStringLiteral("CONF"),
                                             confD.Valor())))
            return falhar(r);
    }

    // 4. The holder's declaration without the dependants, and its integrity file.
    if (!(r = diario.PlanejarGravacao(xmlC, bytesST.Valor())))
        return falhar(r);
    // Only a separated dependant makes the holder's third file go. Its copy was planned earlier
    // under decl_T_, so the content remains in the backup folder.
    if (p.UmDependente && !(r = diario.PlanejarRemocao(ResolverCaminho(baseC + fins.at(2)))))
        return falhar(r);
    const QString confNovoC = xmlC.left(xmlC.size() - 3) + QStringLiteral("CONF");
    const QString confAntigoC = ResolverCaminho(baseC + fins.at(1));
    // An integrity file found under another spelling, such as a lower-case extension, is removed
    // so that two do not remain. The removal is planned before the new write; the other way round,
    // a file system that ignores case would lose the new file.
    if (QFileInfo::exists(confAntigoC) && confAntigoC != confNovoC
        && !(r = diario.PlanejarRemocao(confAntigoC)))
        return falhar(r);
    if (!(r = diario.PlanejarGravacao(confNovoC, confC.Valor())))
        return falhar(r);

    // 5. The journal on disk, the steps, then the record in the step that closes the journal.
    if (!(r = diario.AbrirEExecutar(AoPasso)))
        return falhar(r);
    // The record is marked only after the files are in place. If marking fails, falhar abandons
    // the journal, so the separation is not reported as done.
    if (!(r = TRetomadaOperacoes::RegistrarEConcluir(FPastas.Exercicio, diario)))
        return falhar(ResultadoSimples::Falha(
            QStringLiteral("Não foi possível marcar a separação %1 como oficializada.").arg(p.Id)
            + QLatin1Char('\n') + r.Erro()));
    return {};
}
