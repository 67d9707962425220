// The file work of officializing a unification.

#include "TOficializacaoUnificacao.h"

#include "TDiarioArquivos.h"
#include "TSimulacao.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <common/RotinasProcesso.h>
#include <data/TParametros.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/cadastro/TIdentificador.h>
#include <platform/CaminhoArquivo.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString ORIGEM = QStringLiteral("TOficializacaoUnificacao");
const QString NUMERO = QStringLiteral("-0000000000");

ResultadoSimples Passo(const QString& mensagem, const ResultadoSimples& causa)
{
    return ResultadoSimples::Falha(mensagem + QLatin1Char('\n') + causa.Erro());
}

}   // namespace

bool CpfOnzeDigitos(const QString& cpf)
{
    static const QRegularExpression onze(QStringLiteral("^\\d{11}$"));
    return onze.match(cpf).hasMatch();
}

Resultado<TPastasUnificacao> TPastasUnificacao::DoPrograma()
{
    TParametros parametros;
    const ResultadoSimples lidos = parametros.Carregar(QString());
    if (!lidos)
        return Resultado<TPastasUnificacao>::Falha(lidos.Erro());
    TPastasUnificacao p;
    p.Irpf = GetIrpfPath(ANOBASE_VARIAVEL(), false);
    p.Dados = DIR_P();
    const TCompartilharXML& c = parametros.FCompartilharXML;
    if (c.FHabilitarCompartilhamento == QLatin1String("S")
        && !c.FLocalArmazenamentoDeclaracao.trimmed().isEmpty())
        p.Compartilhada = JuntarCaminho({c.FLocalArmazenamentoDeclaracao.trimmed(), AnoExerA()});
    return p;
}

QString TPastasUnificacao::Backup(qint64 id) const
{
    return ResolverCaminho(JuntarCaminho(
        {Dados, QStringLiteral("Simulacao"), QStringLiteral("SIM_") + QString::number(id)}));
}

QString TPastasUnificacao::Declaracao(const QString& cpf) const
{
    const QString pasta = ResolverCaminho(
        JuntarCaminho({Irpf, QStringLiteral("aplicacao"), QStringLiteral("dados"), cpf}));
    return JuntarCaminho({pasta, cpf});
}

QStringList TPastasUnificacao::Terminacoes()
{
    return {NUMERO + QStringLiteral(".xml"), NUMERO + QStringLiteral(".CONF"),
            NUMERO + QStringLiteral(".BKP")};
}

QString TPastasUnificacao::Carimbo()
{
    return AgoraLocal().toString(QStringLiteral("ddMMyyyyhhmmss"));
}

TOficializacaoUnificacao::TOficializacaoUnificacao(TPastasUnificacao pastas,
                                                   TOperacoesArquivoDesfazer operacoes,
                                                   TIntegridadeDeclaracao integridade)
    : FPastas(std::move(pastas)), FOp(std::move(operacoes)), FIntegridade(std::move(integridade))
{
    if (!FIntegridade)
        FIntegridade = [](const QString& cpf, const QString& xml) {
            return ExecutarBAT(cpf, xml);
        };
}

ResultadoSimples TOficializacaoUnificacao::Oficializar(qint64 id, const TDeclaracao& unificada)
{
    // 1. Checks, before any change.
    TSimulacao registro;
    const auto lido = registro.Ler(id);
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
    for (const QString& cpf : {a, b, u}) {
        if (!CpfOnzeDigitos(cpf))
            return ResultadoSimples::Falha(QStringLiteral("CPF inválido na simulação: \"") + cpf
                                           + QLatin1Char('"'));
    }
    if (u != a || a == b)
        return ResultadoSimples::Falha(
            QStringLiteral("A declaração unificada não corresponde à declaração principal da "
                           "simulação."));
    const QString dadosIrpf = ResolverCaminho(
        JuntarCaminho({FPastas.Irpf, QStringLiteral("aplicacao"), QStringLiteral("dados")}));
    if (FPastas.Irpf.trimmed().isEmpty() || !QFileInfo(dadosIrpf).isDir())
        return ResultadoSimples::Falha(
            QStringLiteral("A pasta do programa da Receita Federal não foi encontrada: ")
            + QDir::toNativeSeparators(dadosIrpf));
    const QStringList fins = TPastasUnificacao::Terminacoes();
    const QString baseA = FPastas.Declaracao(a);
    const QString baseB = FPastas.Declaracao(b);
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
    const auto bytesU = unificada.GerarXml();
    if (!bytesU)
        return Passo(QStringLiteral("Erro ao gerar declaração unificada ."),
                     ResultadoSimples::Falha(bytesU.Erro()));

    TDiarioArquivos diario(FOp);
    auto falhar = [&](const QString& mensagem, const ResultadoSimples& causa) {
        RegistrarLog(ORIGEM, QStringLiteral("Oficializar"),
                     mensagem + QLatin1Char(' ') + causa.Erro());
        diario.Reverter();
        return Passo(mensagem, causa);
    };
    ResultadoSimples r;

    // 2. The backup folder with checked copies of every file of A and B, and the unified
    // declaration.
    const QString backup = FPastas.Backup(id);
    if (!(r = diario.CriarPasta(backup)))
        return falhar(QStringLiteral("Erro ao criar pasta de backup."), r);
    const QStringList finsBackup = {NUMERO + QStringLiteral(".XML"),
                                    NUMERO + QStringLiteral(".CONF"),
                                    NUMERO + QStringLiteral(".BKP")};
    auto guardar = [&](const QString& base, const QString& papel,
                       const QString& cpf) -> ResultadoSimples {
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
                ResultadoSimples m = diario.Renomear(existente, aparte);
                if (!m)
                    return m;
            }
            ResultadoSimples c = diario.Copiar(origem, JuntarCaminho({backup, nome}));
            if (!c)
                return c;
        }
        return {};
    };
    if (!(r = guardar(baseA, QStringLiteral("declA"), a)))
        return falhar(QStringLiteral("Erro ao copiar a declaração A."), r);
    if (!(r = guardar(baseB, QStringLiteral("declB"), b)))
        return falhar(QStringLiteral("Erro ao copiar declaração B."), r);
    const QString declU = JuntarCaminho({backup, QStringLiteral("declU") + u + fins.at(0)});
    const QString declUExistente = ResolverCaminho(declU);
    if (QFileInfo::exists(declUExistente)
        && !(r = diario.Renomear(
                 declUExistente,
                 JuntarCaminho({backup, QStringLiteral("declU") + u + TPastasUnificacao::Carimbo()
                                            + fins.at(0)}))))
        return falhar(QStringLiteral("Erro ao gerar declaração unificada ."), r);
    if (!(r = diario.Gravar(declU, bytesU.Valor())))
        return falhar(QStringLiteral("Erro ao gerar declaração unificada ."), r);

    // 3. The unified declaration over A, and A's integrity file.
    const QString xmlA = ResolverCaminho(baseA + fins.at(0));
    if (!(r = diario.Gravar(xmlA, bytesU.Valor())))
        return falhar(QStringLiteral("Erro ao copiar declaração unificada."), r);
    const QString confNovo = xmlA.left(xmlA.size() - 3) + QStringLiteral("CONF");
    const QString confAntigo = ResolverCaminho(baseA + fins.at(1));
    if (QFileInfo::exists(confAntigo) && confAntigo != confNovo
        && !(r = diario.Remover(confAntigo)))
        return falhar(QStringLiteral("Erro ao gerar o novo arquivo CONF, com hash recalculado "
                                     "com a unificação das declarações."),
                      r);
    diario.Lembrar(confNovo);
    r = FIntegridade(u, xmlA);
    if (r && !QFileInfo(confNovo).isFile())
        r = ResultadoSimples::Falha(QStringLiteral("O arquivo de integridade não foi gerado: ")
                                    + QDir::toNativeSeparators(confNovo));
    if (!r)
        return falhar(QStringLiteral("Erro ao gerar o novo arquivo CONF, com hash recalculado "
                                     "com a unificação das declarações."),
                      r);

    // 4. B leaves the tax program's folder.
    const QString removerB =
        QStringLiteral("Erro ao remover a declaração a unificar da base da receita federal.");
    for (const QString& fim : fins) {
        if (!(r = diario.Remover(ResolverCaminho(baseB + fim))))
            return falhar(removerB, r);
    }
    if (!(r = diario.RemoverPastaVazia(QFileInfo(baseB).path())))
        return falhar(removerB, r);

    // 5. The shared folder: B removed, A's new files copied.
    if (!FPastas.Compartilhada.trimmed().isEmpty()) {
        const QString pastaB = ResolverCaminho(JuntarCaminho({FPastas.Compartilhada, b}));
        for (const QString& fim : fins) {
            if (!(r = diario.Remover(ResolverCaminho(JuntarCaminho({pastaB, b + fim})))))
                return falhar(QStringLiteral("Erro ao remover declaração unificada."), r);
        }
        if (!(r = diario.RemoverPastaVazia(pastaB)))
            return falhar(QStringLiteral("Erro ao remover declaração unificada."), r);
        const QString pastaU = ResolverCaminho(JuntarCaminho({FPastas.Compartilhada, u}));
        const QString copiar = QStringLiteral("Erro ao copiar declaração unificada.");
        if (!(r = diario.CriarPasta(pastaU)))
            return falhar(copiar, r);
        for (int i = 0; i < 2; ++i) {
            const QString alvo = ResolverCaminho(JuntarCaminho({pastaU, u + fins.at(i)}));
            const QString origem = i == 0 ? xmlA : confNovo;
            if (!(r = diario.Copiar(origem, alvo)))
                return falhar(copiar, r);
        }
    }

    // 6. The record.
    const QDateTime agora = AgoraLocal();
    TSimulacao marca;
    const auto ainda = marca.Ler(id);
    if (!ainda || !ainda.Valor())
        return falhar(QStringLiteral("Erro ao atualizar informações da simulação."),
                      ResultadoSimples::Falha(
                          ainda ? QStringLiteral("A simulação %1 não foi encontrada.").arg(id)
                                : ainda.Erro()));
    marca.FUnificada = QStringLiteral("S");
    marca.FContribUCpf = u;
    marca.FContribUNome = unificada.Identificador().nome();
    marca.FUnificacaoData = agora.toString(QStringLiteral("dd/MM/yyyy"));
    marca.FUnificacaoHora = agora.toString(QStringLiteral("hh:mm:ss"));
    if (!marca.Alterar(id))
        return falhar(QStringLiteral("Erro ao atualizar informações da simulação."),
                      ResultadoSimples::Falha(
                          QStringLiteral("A simulação %1 não pôde ser gravada.").arg(id)));
    diario.Esquecer();
    return {};
}
