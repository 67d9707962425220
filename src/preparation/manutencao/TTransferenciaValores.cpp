// The transfer of the previous year's values into the current declarations.

#include "TTransferenciaValores.h"

#include <common/Conversoes.h>
#include <common/IProgresso.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/RotinasTexto.h>
#include <common/Valor.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/CaminhoArquivo.h>

#include <QFileInfo>

#include <pugixml.hpp>

#include <cstring>

namespace {

const QString ROTINA = QStringLiteral("unTransferencia");

QString Texto(const pugi::xml_attribute& a)
{
    return QString::fromUtf8(a.value());
}

// The integrity step's failure goes to the log and to the run's list; the run goes on.
void Integridade(const TReescritaDeclaracao& r, const QString& cpf, QStringList& falhas)
{
    const ResultadoSimples conf = r.Integridade(cpf);
    if (!conf) {
        RegistrarLog(ROTINA, QStringLiteral("ExecutarBAT"), conf.Erro());
        falhas << cpf + QStringLiteral(": ") + conf.Erro();
    }
}

}   // namespace

TTransferenciaValores::TTransferenciaValores(QString pastaCopias,
                                             TReescritaDeclaracao::TIntegridade integridade,
                                             TLocalizar localizar)
    : FPastaCopias(std::move(pastaCopias)), FIntegridade(std::move(integridade)),
      FLocalizar(std::move(localizar))
{
    if (FPastaCopias.isEmpty())
        FPastaCopias = JuntarCaminho({DIR_P(), QStringLiteral("Transferencias")});
    if (!FLocalizar)
        FLocalizar = [](const QString& ano, const QString& cpf) {
            const QString caminho = BuscaDiretorioXML(ano, cpf, false);
            return QFileInfo(caminho).isFile() ? caminho : QString();
        };
}

QString TTransferenciaValores::PerguntaBens()
{
    const QChar aspas = u'"';
    return QStringLiteral("Esta rotina irá repetir os valores do campo\r") + aspas
           + QStringLiteral("Situação em 31/12/") + ANOBASE_ANTERIOR() + aspas
           + QStringLiteral(" para o campo\r") + aspas + QStringLiteral("Situação em 31/12/")
           + ATUAL_ANOBASE() + aspas + QStringLiteral(" da ficha Bens e\rDireitos no IRPF")
           + ATUAL_EXERCICIO()
           + QStringLiteral(", sobrepondo-os,\rdesde que estejam zerados, sem alterar as demais\r"
                            "informações. Confirma?")
           + aspas;
}

QString TTransferenciaValores::PerguntaPagamentos()
{
    return QStringLiteral(
        "Caso já tenha efetuado a importação dos pagamentos por meio do programa da Receita "
        "Federal, essa funcionalidade não deverá ser executada, para evitar a duplicação das "
        "informações de pagamento. Confirma?");
}

QString TTransferenciaValores::PerguntaDoacoes()
{
    return QStringLiteral(
        "Esta rotina deve ser executada uma única vez para cada contribuinte selecionado. "
        "Confirma ?");
}

QString TTransferenciaValores::MensagemFim(ETransferencia tipo)
{
    switch (tipo) {
    case ETransferencia::Bens: return QStringLiteral("Fim da transferência de valores dos bens.");
    case ETransferencia::Pagamentos: return QStringLiteral("Fim da transferência dos pagamentos.");
    case ETransferencia::Doacoes: return QStringLiteral("Fim da transferência das doações.");
    }
    return QString();
}

QString TTransferenciaValores::MensagemSemProgramaAnterior()
{
    return QStringLiteral("Você não possui o programa da Receita Federal do exercício de ")
           + AnoExerB()
           + QStringLiteral(" instalado na máquina. A opção de transferir estará desabilitada.");
}

Resultado<TResultadoTransferencia> TTransferenciaValores::Executar(ETransferencia tipo,
                                                                   const QStringList& cpfs,
                                                                   IProgresso& progresso) const
{
    TResultadoTransferencia r;
    progresso.DefinirTotal(int(cpfs.size()));
    int passo = 0;
    for (const QString& bruto : cpfs) {
        if (progresso.Cancelado()) {
            r.Cancelado = true;
            break;
        }
        const QString cpf = bruto.trimmed();
        progresso.DefinirPasso(passo++);
        if (cpf.isEmpty() || ExisteCaracter(cpf))
            continue;
        progresso.DefinirTexto(cpf);
        ResultadoSimples feito;
        if (tipo == ETransferencia::Bens) {
            const Resultado<int> b = GravaDeclaracao(cpf, r.FalhasIntegridade);
            if (!b)
                feito = ResultadoSimples::Falha(b.Erro());
        } else {
            const Resultado<bool> d =
                TansfereDados(FLocalizar(AnoExerB(), cpf), FLocalizar(AnoExerA(), cpf), cpf,
                              tipo == ETransferencia::Pagamentos ? "pagamentos" : "doacoes",
                              r.FalhasIntegridade);
            if (!d)
                feito = ResultadoSimples::Falha(d.Erro());
        }
        if (!feito) {
            const QString msg = QStringLiteral("Não foi possível transferir os valores de ") + cpf
                                + QStringLiteral(": ") + feito.Erro();
            RegistrarLog(ROTINA, QStringLiteral("btnTransferirPadClick"), msg);
            return Resultado<TResultadoTransferencia>::Falha(msg);
        }
        ++r.Processados;
    }
    progresso.DefinirPasso(passo);
    return r;
}

Resultado<int> TTransferenciaValores::GravaDeclaracao(const QString& cpf,
                                                      QStringList& falhasIntegridade) const
{
    TReescritaDeclaracao reescrita(FPastaCopias, FIntegridade);
    const ResultadoSimples lido = reescrita.Carregar(FLocalizar(AnoExerA(), cpf));
    if (!lido)
        return Resultado<int>::Falha(lido.Erro());
    int transferidos = 0;
    for (pugi::xml_node bens : reescrita.Raiz().children("bens")) {
        for (pugi::xml_node bem : bens.children()) {
            if (bem.type() != pugi::node_element)
                continue;
            const pugi::xml_attribute anterior = bem.attribute("valorExercicioAnterior");
            if (!anterior || Texto(anterior).isEmpty())
                continue;
            pugi::xml_attribute atual = bem.attribute("valorExercicioAtual");
            // Only a value still exactly "0,00" is replaced; "0", "" or a missing value stay.
            if (!atual || std::strcmp(atual.value(), "0,00") != 0)
                continue;
            atual.set_value(anterior.value());
            pugi::xml_attribute total = bens.attribute("totalExercicioAtual");
            if (!total)
                total = bens.append_attribute("totalExercicioAtual");
            const Valor novo = ConverteString(Texto(total)) + ConverteString(Texto(anterior));
            total.set_value(ConverteValor(novo, Arredonda::Truncar).toUtf8().constData());
            ++transferidos;
        }
    }
    const ResultadoSimples gravado = reescrita.Gravar();
    if (!gravado)
        return Resultado<int>::Falha(gravado.Erro());
    Integridade(reescrita, cpf, falhasIntegridade);
    return transferidos;
}

Resultado<bool> TTransferenciaValores::TansfereDados(const QString& anterior, const QString& atual,
                                                     const QString& cpf, const char* secao,
                                                     QStringList& falhasIntegridade) const
{
    if (anterior.isEmpty() || atual.isEmpty())
        return false;
    TReescritaDeclaracao origem(FPastaCopias, FIntegridade);
    ResultadoSimples lido = origem.Carregar(anterior);
    if (!lido)
        return Resultado<bool>::Falha(lido.Erro());
    TReescritaDeclaracao destino(FPastaCopias, FIntegridade);
    lido = destino.Carregar(atual);
    if (!lido)
        return Resultado<bool>::Falha(lido.Erro());
    const pugi::xml_node de = origem.Raiz().child(secao);
    pugi::xml_node para = destino.Raiz().child(secao);
    if (!para)
        para = destino.Raiz().append_child(secao);
    for (pugi::xml_node item : de.children()) {
        if (item.type() != pugi::node_element)
            continue;
        pugi::xml_node novo = para.append_child("item");
        for (pugi::xml_attribute a : item.attributes()) {
            if (std::strcmp(a.name(), "valorPago") == 0
                || std::strcmp(a.name(), "parcelaNaoDedutivel") == 0)
                continue;
            novo.append_attribute(a.name()).set_value(a.value());
        }
    }
    const ResultadoSimples gravado = destino.Gravar();
    if (!gravado)
        return Resultado<bool>::Falha(gravado.Erro());
    Integridade(destino, cpf, falhasIntegridade);
    return true;
}
