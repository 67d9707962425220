// The file work of officializing a separation.

#include "TOficializacaoSeparacao.h"

#include "TDiarioArquivos.h"
#include "TSimulacao.h"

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
    if (!FIntegridade)
        FIntegridade = [](const QString& cpf, const QString& xml) {
            return ExecutarBAT(cpf, xml);
        };
}

QString TOficializacaoSeparacao::Backup(int id) const
{
    return ResolverCaminho(
        JuntarCaminho({FPastas.Dados, QStringLiteral("Simulacao"), QStringLiteral("Separacao"),
                       QStringLiteral("SIM_") + QString::number(id)}));
}

ResultadoSimples TOficializacaoSeparacao::Oficializar(const TPedidoSeparacao& p)
{
    // 1. Checks, before any change.
    if (p.Id <= 0)
        return Erro(QStringLiteral("A simulação da separação não foi gravada."));
    TSeparacao registro;
    const auto lido = registro.LerSeparacao(p.Id);
    if (!lido)
        return Erro(lido.Erro());
    if (!lido.Valor() || registro.FTipo != QLatin1String("S"))
        return Erro(QStringLiteral("A separação %1 não foi encontrada.").arg(p.Id));
    if (registro.FUnificada == QLatin1String("S"))
        return Erro(QStringLiteral("A separação %1 já foi oficializada.").arg(p.Id));
    const QString c = p.CpfTitular;
    const QString d = p.CpfDependente;
    if (!CpfOnzeDigitos(c) || (p.UmDependente && !CpfOnzeDigitos(d)))
        return Erro(QStringLiteral("CPF inválido na simulação: \"") + (CpfOnzeDigitos(c) ? d : c)
                    + QLatin1Char('"'));
    if (!p.Titular || (p.UmDependente && !p.Dependente))
        return Erro(QStringLiteral("A simulação da separação não foi calculada."));
    const QString dados = ResolverCaminho(
        JuntarCaminho({FPastas.Irpf, QStringLiteral("aplicacao"), QStringLiteral("dados")}));
    if (FPastas.Irpf.trimmed().isEmpty() || !QFileInfo(dados).isDir())
        return Erro(QStringLiteral("A pasta do programa da Receita Federal não foi encontrada: ")
                    + QDir::toNativeSeparators(dados));
    const QStringList fins = TPastasUnificacao::Terminacoes();
    const QString baseC = FPastas.Declaracao(c);
    const QString xmlC = ResolverCaminho(baseC + fins.at(0));
    if (!QFileInfo(xmlC).isFile())
        return Erro(QStringLiteral("A declaração do titular não foi encontrada: ")
                    + QDir::toNativeSeparators(xmlC));
    // The holder's text replaces his file: a declaration read in part or not at all would
    // lose from it what the reading left out.
    if (p.Titular->EstadoCarga() != EEstadoCarga::Completo)
        return Erro(QStringLiteral("A declaração do titular não pôde ser lida: ")
                    + (p.Titular->ErroCarga().isEmpty() ? QDir::toNativeSeparators(xmlC)
                                                        : p.Titular->ErroCarga()));
    const QString baseD = p.UmDependente ? FPastas.Declaracao(d) : QString();
    if (p.UmDependente && QFileInfo::exists(ResolverCaminho(baseD + fins.at(0))))
        return ResultadoSimples::Falha(
            QStringLiteral("O dependente já possui declaração no programa da Receita Federal."));
    const auto bytesST = p.Titular->GerarXml();
    if (!bytesST)
        return Erro(bytesST.Erro());
    Resultado<QByteArray> bytesSDep = QByteArray();
    if (p.UmDependente && !(bytesSDep = p.Dependente->GerarXml()))
        return Erro(bytesSDep.Erro());

    TDiarioArquivos diario(FOp);
    auto falhar = [&](const ResultadoSimples& causa) {
        RegistrarLog(ORIGEM, QStringLiteral("Oficializar"), causa.Erro());
        diario.Reverter();
        return Erro(causa.Erro());
    };
    ResultadoSimples r;

    // 2. The backup folder: the holder's files, checked; the two new declarations.
    const QString backup = Backup(p.Id);
    if (!(r = diario.CriarPasta(backup)))
        return falhar(r);
    auto guardarComo = [&](const QString& nome) -> ResultadoSimples {
        // A kept copy is never overwritten: it moves aside under a stamped name.
        const QString existente = ResolverCaminho(JuntarCaminho({backup, nome}));
        if (!QFileInfo::exists(existente))
            return {};
        const int traco = nome.indexOf(NUMERO);
        const QString aparte = nome.left(traco) + TPastasUnificacao::Carimbo() + nome.mid(traco);
        return diario.Renomear(existente, JuntarCaminho({backup, aparte}));
    };
    const QStringList finsBackup = {NUMERO + QStringLiteral(".XML"),
                                    NUMERO + QStringLiteral(".CONF"),
                                    NUMERO + QStringLiteral(".BKP")};
    for (int i = 0; i < 3; ++i) {
        const QString origem = ResolverCaminho(baseC + fins.at(i));
        if (!QFileInfo(origem).isFile())
            continue;
        const QString nome = QStringLiteral("decl_T_") + c + finsBackup.at(i);
        if (!(r = guardarComo(nome))
            || !(r = diario.Copiar(origem, JuntarCaminho({backup, nome}))))
            return falhar(r);
    }
    const QString nomeST = QStringLiteral("decl_ST_") + c + fins.at(0);
    if (!(r = guardarComo(nomeST))
        || !(r = diario.Gravar(JuntarCaminho({backup, nomeST}), bytesST.Valor())))
        return falhar(r);
    if (p.UmDependente) {
        const QString nomeSDep = QStringLiteral("decl_SDep_") + d + fins.at(0);
        if (!(r = guardarComo(nomeSDep))
            || !(r = diario.Gravar(JuntarCaminho({backup, nomeSDep}), bytesSDep.Valor())))
            return falhar(r);
    }

    // 3. The holder's declaration without the dependants, and its integrity file.
    if (!(r = diario.Gravar(xmlC, bytesST.Valor())))
        return falhar(r);
    if (p.UmDependente && !(r = diario.Remover(ResolverCaminho(baseC + fins.at(2)))))
        return falhar(r);
    auto integridade = [&](const QString& cpf, const QString& xml) -> ResultadoSimples {
        const QString conf = xml.left(xml.size() - 3) + QStringLiteral("CONF");
        const QString antigo = ResolverCaminho(xml.left(xml.size() - 4) + fins.at(1));
        if (QFileInfo::exists(antigo) && antigo != conf) {
            ResultadoSimples m = diario.Remover(antigo);
            if (!m)
                return m;
        }
        diario.Lembrar(conf);
        ResultadoSimples i = FIntegridade(cpf, xml);
        if (i && !QFileInfo(conf).isFile())
            i = ResultadoSimples::Falha(QStringLiteral("O arquivo de integridade não foi gerado: ")
                                        + QDir::toNativeSeparators(conf));
        return i;
    };
    if (!(r = integridade(c, xmlC)))
        return falhar(r);

    // 4. The dependant's own declaration.
    if (p.UmDependente) {
        if (!(r = diario.CriarPasta(QFileInfo(baseD).path())))
            return falhar(r);
        const QString xmlD = JuntarCaminho({QFileInfo(baseD).path(), d + fins.at(0)});
        if (!(r = diario.Gravar(xmlD, bytesSDep.Valor())) || !(r = integridade(d, xmlD)))
            return falhar(r);
    }

    // 5. The record.
    TSeparacao marca;
    marca.FUnificacaoId = p.Id;
    if (!marca.AtualizarOficializacao())
        return falhar(ResultadoSimples::Falha(
            QStringLiteral("Não foi possível marcar a separação %1 como oficializada.")
                .arg(p.Id)));
    diario.Esquecer();
    return {};
}
