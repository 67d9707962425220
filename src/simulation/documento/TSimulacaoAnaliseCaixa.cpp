// A simulation: construction, opening and its XML document.
#include "TSimulacaoAnaliseCaixa.h"

#include <common/Documentos.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <common/RotinasTexto.h>
#include <data/Tdm.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TIdentificador.h>

#include <QFileInfo>

#include <cstring>

namespace simulacao {

namespace {

const QString ORIGEM = QStringLiteral("uTSimulacaoAnaliseCaixa");

// Any fixed URI: readers ignore it.
const char* const NAMESPACE = "urn:fiscor:simulacao";

}   // namespace

TSimulacaoAnaliseCaixa::TSimulacaoAnaliseCaixa(const TExercicio& exercicio, const QString& cpf)
    : FContribuinte(exercicio), FExercicio(exercicio), FDeclaracao(std::make_unique<TDeclaracao>())
{
    FParametrosSimulacao.FCPF = Extrai(cpf);
    FParametrosSimulacao.FAnoBase = FExercicio.Exercicio();
    for (QString* p :
         {&FParametrosCaixa.FDescontoSimplificado, &FParametrosCaixa.FRendTribPJExigSusp,
          &FParametrosCaixa.FRendaVariavelPrejuizoCompensar,
          &FParametrosCaixa.FRendaVariavelPrejuizo, &FParametrosCaixa.FAtividadeRuralPrejuizo,
          &FParametrosCaixa.FAtividadeRuralDividas, &FParametrosCaixa.FAtividadeRuralBens})
        *p = QStringLiteral("N");
}

TSimulacaoAnaliseCaixa::~TSimulacaoAnaliseCaixa() = default;

ResultadoSimples TSimulacaoAnaliseCaixa::Preparar()
{
    if (!FExercicio.TemDados())
        return ResultadoSimples::Falha(QStringLiteral("Parâmetros do escritório indisponíveis."));
    TParametros parametros(FExercicio);
    const ResultadoSimples lidos =
        parametros.Carregar(FExercicio.Pasta() + QStringLiteral("/Dados/Geral.xml"));
    if (!lidos) {
        RegistrarLog(ORIGEM, QStringLiteral("Preparar"), lidos.Erro());
        return lidos;
    }
    FParametrosCaixa = parametros.FParametrosCaixa;
    const QString& cpf = FParametrosSimulacao.FCPF;
    // Only eleven digits make a path or a query.
    if (!CpfDeOnzeDigitos(cpf))
        return ResultadoSimples::Falha(QStringLiteral("CPF inválido: ") + cpf);
    const QString caminho =
        BuscaDiretorioXML(FExercicio.AnoTrabalho(), FExercicio.Exercicio(), cpf, false);
    if (!caminho.isEmpty() && QFileInfo(caminho).isFile()
        && FDeclaracao->CarregarXml(caminho) != 0) {
        RegistrarLog(ORIGEM, QStringLiteral("Preparar"), FDeclaracao->ErroCarga());
        FDeclaracao->LimparDados();
    }
    const Resultado<QString> id = FContribuinte.PesquisarCpf(cpf);
    if (!id) {
        RegistrarLog(ORIGEM, QStringLiteral("Preparar"), id.Erro());
        return ResultadoSimples::Falha(id.Erro());
    }
    FIdContribuinte = id.Valor();
    return {};
}

Resultado<std::unique_ptr<TSimulacaoAnaliseCaixa>>
TSimulacaoAnaliseCaixa::Nova(const TExercicio& exercicio, const QString& cpf,
                             const QString& descricao, bool inicializarZerada)
{
    using R = Resultado<std::unique_ptr<TSimulacaoAnaliseCaixa>>;
    auto s = std::make_unique<TSimulacaoAnaliseCaixa>(exercicio, cpf);
    TParametrosSimulacao& p = s->FParametrosSimulacao;
    p.FDescricao = descricao.trimmed();
    p.fInicializarZerada = inicializarZerada;
    const QDateTime agora = AgoraLocal();
    p.FDataGeracaoArq = agora.toString(QStringLiteral("dd/MM/yyyy"));
    p.FHoraGeracaoArq = agora.toString(QStringLiteral("HH:mm:ss"));
    ResultadoSimples r = s->Preparar();
    if (!r)
        return R::Falha(r.Erro());
    const Resultado<QString> arquivo = s->ProximoArquivo();
    if (!arquivo)
        return R::Falha(arquivo.Erro());
    p.FArquivo = arquivo.Valor();
    const TDeclaracao& d = s->Declaracao();
    p.FDataNascimento = d.DadosContribuinte().FDataNascimento;
    p.FTipoCompleta =
        inicializarZerada || d.Identificador().FtipoDeclaracao.trimmed() != QStringLiteral("1");
    r = s->CarregarDadosDeclaracao(inicializarZerada);
    if (!r)
        return R::Falha(r.Erro());
    r = s->Simular();
    if (!r)
        return R::Falha(r.Erro());
    return s;
}

Resultado<std::unique_ptr<TSimulacaoAnaliseCaixa>>
TSimulacaoAnaliseCaixa::Abrir(const TExercicio& exercicio, const QString& arquivo,
                              const QString& cpf)
{
    using R = Resultado<std::unique_ptr<TSimulacaoAnaliseCaixa>>;
    auto s = std::make_unique<TSimulacaoAnaliseCaixa>(exercicio, cpf);
    s->FParametrosSimulacao.FArquivo = arquivo.trimmed();
    ResultadoSimples r = s->Preparar();
    if (!r)
        return R::Falha(r.Erro());
    r = s->Ler();
    if (!r) {
        const QString msg = QStringLiteral("Não foi possível ler a simulação %1: %2")
                                .arg(arquivo.trimmed(), r.Erro());
        RegistrarLog(ORIGEM, QStringLiteral("Abrir"), msg);
        return R::Falha(msg);
    }
    return s;
}

QString TSimulacaoAnaliseCaixa::RetornarXml()
{
    // The two typed amounts of the editor that no section keeps.
    FParametrosSimulacao.FDoacoesPartidos = FDoacoesPartidos;
    FParametrosSimulacao.FPerdasCapital = FGanhoCapital;
    const QString partes[] = {FParametrosSimulacao.RetornarXml(),
                              FResultadoSimulacao.RetornarXml(),
                              FRendTributavel.RetornarXml(),
                              FResAtivRural.RetornarXml(),
                              FRendIsentos.RetornarXml(),
                              FRendTributacaoExclusiva.RetornarXml(),
                              FRendTribExigSusp.RetornarXml(),
                              FResultadoConjuge.RetornarXml(),
                              FVarPatrimonial.RetornarXml(),
                              FImpostosPagos.RetornarXml(),
                              FPagamentos.RetornarXml(),
                              FListaPagamentos.RetornarXml(),
                              FListaDependentes.RetornarXml(),
                              FListaBens.RetornarXml(),
                              FListaImoveisSimulados.RetornarXml(),
                              FListaFontesPagadoras.RetornarXml(),
                              FRendimentos.RetornarXml(),
                              FDeducoes.RetornarXml(),
                              FCalculoImposto.RetornarXml(),
                              FOutrasInformacoes.RetornarXml(),
                              FSimulacaoAporte.RetornarXML(),
                              FListaDoacao.RetornarXml()};
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><simulacao xmlns=\"")
                  + QString::fromLatin1(NAMESPACE) + QStringLiteral("\">");
    for (const QString& p : partes) {
        // A section that cannot be written makes no document at all.
        if (p.isEmpty())
            return {};
        xml += p;
    }
    return xml + QStringLiteral("</simulacao>");
}

ResultadoSimples TSimulacaoAnaliseCaixa::LerXml(const QByteArray& utf8)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result lido =
        doc.load_buffer(utf8.constData(), static_cast<std::size_t>(utf8.size()),
                        pugi::parse_default, pugi::encoding_utf8);
    if (!lido)
        return ResultadoSimples::Falha(QStringLiteral("%1 (byte %2)")
                                           .arg(QString::fromUtf8(lido.description()))
                                           .arg(lido.offset));
    const pugi::xml_node raiz = doc.document_element();
    // Rows migrated from the older program keep the root "Simulacao".
    if (std::strcmp(raiz.name(), "simulacao") != 0 && std::strcmp(raiz.name(), "Simulacao") != 0)
        return ResultadoSimples::Falha(
            QStringLiteral("o documento não é uma simulação (raiz \"%1\")")
                .arg(QString::fromUtf8(raiz.name())));
    for (pugi::xml_node no = raiz.first_child(); no; no = no.next_sibling()) {
        if (no.type() != pugi::node_element)
            continue;
        const std::string nome = no.name();
        if (nome == "parametrosSimulacao")
            FParametrosSimulacao.CarregarDados(no);
        else if (nome == "resultadoSimulacao")
            FResultadoSimulacao.CarregarDados(no);
        else if (nome == "rendTributavel")
            FRendTributavel.CarregarDados(no);
        else if (nome == "resAtivRural")
            FResAtivRural.CarregarDados(no);
        else if (nome == "rendIsentos")
            FRendIsentos.CarregarDados(no);
        else if (nome == "rendTribExclusiva")
            FRendTributacaoExclusiva.CarregarDados(no);
        else if (nome == "rendTribExigSusp")
            FRendTribExigSusp.CarregarDados(no);
        else if (nome == "resConjuge")
            FResultadoConjuge.CarregarDados(no);
        else if (nome == "varPatrimonial")
            FVarPatrimonial.CarregarDados(no);
        else if (nome == "impostosPagos")
            FImpostosPagos.CarregarDados(no);
        else if (nome == "pagamentos")
            FPagamentos.CarregarDados(no);
        else if (nome == "listaPagamentos")
            FListaPagamentos.CarregarDados(no);
        else if (nome == "dependentes")
            FListaDependentes.CarregarDados(no);
        else if (nome == "bens")
            FListaBens.CarregarDados(no);
        else if (nome == "imoveis")
            FListaImoveisSimulados.CarregarDados(no);
        else if (nome == "fontes_pagadoras")
            FListaFontesPagadoras.CarregarDados(no);
        else if (nome == "rendimentos")
            FRendimentos.CarregarDados(no);
        else if (nome == "deducoes")
            FDeducoes.CarregarDados(no);
        else if (nome == "calculoImposto")
            FCalculoImposto.CarregarDados(no);
        else if (nome == "outrasInformacoes")
            FOutrasInformacoes.CarregarDados(no);
        else if (nome == "simulacaoAporte")
            FSimulacaoAporte.CarregarDados(no);
        else if (nome == "doacoes")
            FListaDoacao.CarregarDados(no);
    }
    FOutrosValores = FParametrosSimulacao.FOutrosValores;
    if (FParametrosSimulacao.FValoresDigitados) {
        FDoacoesPartidos = FParametrosSimulacao.FDoacoesPartidos;
        FGanhoCapital = FParametrosSimulacao.FPerdasCapital;
    }
    return {};
}

void TSimulacaoAnaliseCaixa::SetTotaisManuais(bool manual)
{
    FTotalManual = manual;
    FRendTributavel.FTotalManual = manual;
    FResAtivRural.FTotalManual = manual;
    FRendIsentos.FTotalManual = manual;
    FRendTributacaoExclusiva.FTotalManual = manual;
    FRendTribExigSusp.FTotalManual = manual;
    FResultadoConjuge.FTotalManual = manual;
    FVarPatrimonial.FTotalManual = manual;
    FImpostosPagos.FTotalManual = manual;
    FPagamentos.FTotalManual = manual;
}

}   // namespace simulacao
