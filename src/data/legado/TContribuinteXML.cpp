// The legacy taxpayer store: every operation loads the file, works, saves when it changed
// something and keeps nothing loaded between calls.

#include "TContribuinteXML.h"

#include "ServicosIrpfLegado.h"
#include "TDocumentoXmlLegado.h"
#include "TGrupoXML.h"
#include "TPendenciaXML.h"

#include <common/Documentos.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/RotinasTexto.h>
#include <platform/CaminhoArquivo.h>
#include <platform/Cp1252.h>
#include <platform/GravacaoSegura.h>

#include <QDir>
#include <QFileInfo>

namespace {

constexpr TFormatoLista kFormato{"Relacao", "Contribuintes", "TotalContribuintes",
                                "Contribuinte", "id"};
constexpr const char* kLista = kFormato.Lista;
constexpr int kTotalAtributos = 18;

const QString kSemGrupo = QStringLiteral("Sem grupo definido");

// Every child element of Contribuintes is an entry, whatever its name.
template <typename F>
void ParaCadaEntrada(const pugi::xml_node& lista, F&& f)
{
    for (pugi::xml_node e = lista.first_child(); e; e = e.next_sibling()) {
        if (e.type() == pugi::node_element) {
            if (!f(e))
                return;
        }
    }
}

QString EmBranco(const QString& texto)
{
    return texto.trimmed();
}

const QString kOrigem = QStringLiteral("TContribuinteXML");

// Logs a failure of the store and gives it back as the result.
ResultadoSimples Falha(const QString& passo, const QString& mensagem)
{
    RegistrarLog(kOrigem, passo, mensagem);
    return ResultadoSimples::Falha(mensagem);
}

// The store file made when missing and loaded, its list present.
ResultadoSimples Abrir(TDocumentoXmlLegado& doc, const QString& arquivo, const QString& passo)
{
    const QString nativo = QDir::toNativeSeparators(arquivo);
    if (!TDocumentoXmlLegado::GarantirLista(arquivo, kFormato))
        return Falha(passo, QStringLiteral("Não foi possível criar o arquivo de contribuintes "
                                           "\"%1\".").arg(nativo));
    if (!doc.Carregar(arquivo))
        return Falha(passo, QStringLiteral("Não foi possível ler o arquivo de contribuintes "
                                           "\"%1\".").arg(nativo));
    if (!doc.RaizTemFilhos())
        return Falha(passo, QStringLiteral("O arquivo de contribuintes \"%1\" não tem a lista "
                                           "de contribuintes.").arg(nativo));
    return ResultadoSimples();
}

ResultadoSimples Gravar(const TDocumentoXmlLegado& doc, const QString& arquivo,
                        const QString& passo)
{
    QString erro;
    if (!doc.Gravar(arquivo, &erro))
        return Falha(passo, QStringLiteral("Não foi possível gravar o arquivo de contribuintes "
                                           "\"%1\": %2")
                                .arg(QDir::toNativeSeparators(arquivo), erro));
    return ResultadoSimples();
}

// The CPF of an entry as the tax program names its folders: 11 digits with valid check
// digits once the punctuation is dropped; empty for anything else, which then makes no path.
QString CpfParaCaminho(const QString& cpf)
{
    QString digitos = cpf.trimmed();
    digitos.remove(QLatin1Char('.'));
    digitos.remove(QLatin1Char('-'));
    if (digitos.size() != 11)
        return {};
    for (const QChar c : std::as_const(digitos)) {
        if (c < u'0' || c > u'9')
            return {};
    }
    return ValidaDocumento(digitos, TipoDocumento::Cpf) ? digitos : QString();
}

} // namespace

// One attribute of an entry: the field it fills, the value an absent one reads as (none for
// the seven required ones) and the value a cleared taxpayer holds.
struct TContribuinteXML::TAtributo
{
    const char* Nome;
    QString TContribuinteXML::*Campo;
    const char* Padrao;
    const char* Limpo;
};

const TContribuinteXML::TAtributo* TContribuinteXML::Atributos()
{
    static const TAtributo atributos[kTotalAtributos] = {
        {"id", &TContribuinteXML::FID, nullptr, ""},
        {"cpf", &TContribuinteXML::FCpf, nullptr, ""},
        {"nome", &TContribuinteXML::FNome, nullptr, ""},
        {"email", &TContribuinteXML::FEmail, nullptr, ""},
        {"telefone", &TContribuinteXML::FTelefone, nullptr, ""},
        {"grupoid", &TContribuinteXML::FGrupoId, nullptr, ""},
        {"observacao", &TContribuinteXML::FObservacao, nullptr, ""},
        {"saldoNegativo", &TContribuinteXML::FSaldoNegativo, "N", "N"},
        {"fechado", &TContribuinteXML::FFechado, "S", "S"},
        {"perdasCapital", &TContribuinteXML::FPerdasCapital, "0,00", "0,00"},
        {"outros", &TContribuinteXML::FOutros, "0,00", "0,00"},
        {"travado", &TContribuinteXML::FTravado, "N", "N"},
        {"fatorSVM", &TContribuinteXML::FFatorSVM, "0", "0,00"},
        {"valorFixo", &TContribuinteXML::FValorFixo, "0,00", "0,00"},
        {"descontoPorcentagem", &TContribuinteXML::FDescontoP, "0", "0"},
        {"descontoValor", &TContribuinteXML::FDescontoV, "0,00", "0,00"},
        {"gerouEP", &TContribuinteXML::FGerouEP, "N", "N"},
        {"consideraConjuge", &TContribuinteXML::FConsideraConjuge, "S", "S"},
    };
    return atributos;
}

TContribuinteXML::TContribuinteXML(const QString& v_sArquivo) : FArquivo(v_sArquivo)
{
    LimparInformacoes();
    GarantirArquivo();
    FGrupo = std::make_unique<TGrupoXML>(JuntarCaminho({DIR_P(), QStringLiteral("Dados"),
                                                        QStringLiteral("Grupo.xml")}));
}

TContribuinteXML::~TContribuinteXML() = default;

bool TContribuinteXML::CriarXML()
{
    return TDocumentoXmlLegado::CriarLista(FArquivo, kFormato);
}

bool TContribuinteXML::GarantirArquivo()
{
    return TDocumentoXmlLegado::GarantirLista(FArquivo, kFormato);
}

void TContribuinteXML::LimparInformacoes()
{
    const TAtributo* a = Atributos();
    for (int i = 0; i < kTotalAtributos; ++i)
        this->*(a[i].Campo) = QString::fromLatin1(a[i].Limpo);
}

void TContribuinteXML::LerEntrada(const pugi::xml_node& no)
{
    const TAtributo* a = Atributos();
    for (int i = 0; i < kTotalAtributos; ++i) {
        this->*(a[i].Campo) = a[i].Padrao
            ? AtributoXmlOu(no, a[i].Nome, QString::fromLatin1(a[i].Padrao))
            : AtributoXml(no, a[i].Nome);
    }
}

void TContribuinteXML::GravarEntrada(pugi::xml_node& no, bool comId) const
{
    const TAtributo* a = Atributos();
    for (int i = comId ? 0 : 1; i < kTotalAtributos; ++i)
        DefinirAtributoXml(no, a[i].Nome, this->*(a[i].Campo));
}

ResultadoSimples TContribuinteXML::AdicionarContribuinte()
{
    const QString passo = QStringLiteral("AdicionarContribuinte");
    TDocumentoXmlLegado doc;
    const ResultadoSimples aberto = Abrir(doc, FArquivo, passo);
    if (!aberto)
        return aberto;
    try {
        QString novo;
        pugi::xml_node e = doc.NovoItem(kFormato, novo);
        GravarEntrada(e, false);
    } catch (const TDocumentoXmlLegado::TErro& e) {
        return Falha(passo, e.FMensagem);
    }
    return Gravar(doc, FArquivo, passo);
}

bool TContribuinteXML::LerContribuinte(int pID)
{
    LimparInformacoes();
    if (!GarantirArquivo())
        return false;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return false;
    const QString procurado = QString::number(pID);
    try {
        ParaCadaEntrada(doc.Lista(kLista), [&](const pugi::xml_node& e) {
            if (AtributoXml(e, "id") == procurado)
                LerEntrada(e);   // no stop: the last of equal numbers wins
            return true;
        });
    } catch (const TDocumentoXmlLegado::TErro&) {
        return false;
    }
    return !FID.isEmpty();
}

bool TContribuinteXML::DeletarContribuinte(int pID)
{
    LimparInformacoes();
    if (!GarantirArquivo())
        return false;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return false;
    const QString procurado = QString::number(pID);
    try {
        pugi::xml_node lista = doc.Lista(kLista);
        pugi::xml_node alvo;
        ParaCadaEntrada(lista, [&](const pugi::xml_node& e) {
            if (AtributoXml(e, "id") != procurado)
                return true;
            alvo = e;
            return false;
        });
        if (alvo)
            lista.remove_child(alvo);
    } catch (const TDocumentoXmlLegado::TErro&) {
        return false;
    }
    return doc.Gravar(FArquivo);
}

ResultadoSimples TContribuinteXML::AlterarContribuinte(int pID)
{
    const QString passo = QStringLiteral("AlterarContribuinte");
    TDocumentoXmlLegado doc;
    const ResultadoSimples aberto = Abrir(doc, FArquivo, passo);
    if (!aberto)
        return aberto;
    const QString procurado = QString::number(pID);
    try {
        ParaCadaEntrada(doc.Lista(kLista), [&](pugi::xml_node e) {
            if (AtributoXml(e, "id") == procurado)
                GravarEntrada(e, false);
            return true;
        });
    } catch (const TDocumentoXmlLegado::TErro& e) {
        return Falha(passo, e.FMensagem);
    }
    return Gravar(doc, FArquivo, passo);
}

int TContribuinteXML::TotalContribuintes()
{
    if (!GarantirArquivo())
        return 0;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return 0;
    int total = 0;
    ParaCadaEntrada(doc.Lista(kLista), [&](const pugi::xml_node&) {
        ++total;
        return true;
    });
    return total;
}

QString TContribuinteXML::PesquisarCpf(const QString& pCPF)
{
    LimparInformacoes();
    if (!GarantirArquivo())
        return {};
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return {};
    QString id;
    try {
        ParaCadaEntrada(doc.Lista(kLista), [&](const pugi::xml_node& e) {
            if (AtributoXml(e, "cpf") != pCPF)
                return true;
            LerEntrada(e);
            id = FID;
            return false;
        });
    } catch (const TDocumentoXmlLegado::TErro&) {
        return {};
    }
    return id;
}

QString TContribuinteXML::RetornarEmail(const QString& pCPF)
{
    LimparInformacoes();
    if (!GarantirArquivo())
        return {};
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return {};
    QString email;
    try {
        ParaCadaEntrada(doc.Lista(kLista), [&](const pugi::xml_node& e) {
            if (AtributoXml(e, "cpf") != pCPF)
                return true;
            email = AtributoXml(e, "email");
            return false;
        });
    } catch (const TDocumentoXmlLegado::TErro&) {
        return {};
    }
    return email;
}

void TContribuinteXML::RetirarIntegrantesGrupo(const QString& v_sGrupo)
{
    if (v_sGrupo == u"0")
        return;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return;
    try {
        ParaCadaEntrada(doc.Lista(kLista), [&](pugi::xml_node e) {
            if (AtributoXml(e, "grupoid") == v_sGrupo)
                DefinirAtributoXml(e, "grupoid", QString());
            return true;
        });
    } catch (const TDocumentoXmlLegado::TErro&) {
        return;
    }
    doc.Gravar(FArquivo);
}

bool TContribuinteXML::ExisteDeclaracao(const QString& cpfDoArquivo, bool anoAtual)
{
    // The CPF comes from the store file: only a CPF makes a path, so a text such as "../x"
    // never probes outside the tax program's folder.
    const QString cpf = CpfParaCaminho(cpfDoArquivo);
    if (cpf.isEmpty())
        return false;
    const TServicosIrpfLegado servicos = ServicosIrpfLegado();
    if (anoAtual) {
        const QString pasta = servicos.DiretorioIrpf ? servicos.DiretorioIrpf() : QString();
        if (pasta.isEmpty())
            return false;
        return CaminhoExiste(JuntarCaminho({pasta, QStringLiteral("aplicacao"),
                                            QStringLiteral("Dados"), cpf,
                                            cpf + QStringLiteral("-0000000000.xml")}));
    }
    if (!servicos.BuscaDiretorioXML)
        return false;
    const QString arquivo = servicos.BuscaDiretorioXML(AnoExerB(), cpf, false);
    return !arquivo.isEmpty() && QFileInfo(ResolverCaminho(arquivo)).isFile();
}

QString TContribuinteXML::LerTipoDeclaracao(const QString& v_sCPF)
{
    const TServicosIrpfLegado servicos = ServicosIrpfLegado();
    const QString pasta = servicos.DiretorioIrpf ? servicos.DiretorioIrpf() : QString();
    if (pasta.isEmpty())
        return {};
    TDocumentoXmlLegado indice;
    if (!indice.Carregar(JuntarCaminho({pasta, QStringLiteral("aplicacao"),
                                        QStringLiteral("dados"),
                                        QStringLiteral("iddeclaracoes.xml")})))
        return {};
    const QString cpf = TListagemImpressa::CpfImpresso(v_sCPF);
    for (pugi::xml_node e = indice.Raiz().first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element || AtributoXmlOu(e, "cpf", QString()) != cpf)
            continue;
        return AtributoXmlOu(e, "tipoDeclaracao", QString()) == u"0"
            ? QStringLiteral("Completa")
            : QStringLiteral("Simplificada");
    }
    return {};
}

QString TContribuinteXML::RetornaTelefoneDeclaracao(const QString& ano, const QString& cpf)
{
    const TServicosIrpfLegado servicos = ServicosIrpfLegado();
    if (!servicos.BuscaDiretorioXML || !servicos.TelefoneDeclaracao)
        return {};
    const QString arquivo = servicos.BuscaDiretorioXML(ano, cpf, false);
    if (arquivo.isEmpty() || !QFileInfo(ResolverCaminho(arquivo)).isFile())
        return {};
    const auto [ddd, telefone] = servicos.TelefoneDeclaracao(ResolverCaminho(arquivo));
    return ddd + u' ' + telefone;
}

ResultadoSimples TContribuinteXML::Importar(const QString& v_sCaminho)
{
    if (CaminhoExiste(v_sCaminho)) {
        TDocumentoXmlLegado outro;
        if (!outro.Carregar(v_sCaminho))
            return ResultadoSimples::Falha(
                QStringLiteral("Não foi possível ler o arquivo de contribuintes %1.")
                    .arg(v_sCaminho));
        int posicao = 0;
        bool semCpf = false;
        ResultadoSimples gravado;
        ParaCadaEntrada(outro.Lista(kLista), [&](const pugi::xml_node& e) {
            ++posicao;
            if (!e.attribute("cpf")) {
                semCpf = true;
                return false;
            }
            const QString cpf = Extrai(AtributoXml(e, "cpf"));
            try {
                const QString id = PesquisarCpf(cpf);
                FCpf = cpf;
                FNome = AtributoXml(e, "nome");
                FEmail = AtributoXml(e, "email");
                FObservacao = AtributoXml(e, "observacao");
                FTelefone = AtributoXml(e, "telefone");
                FGrupoId = AtributoXml(e, "grupoid");
                FConsideraConjuge = AtributoXmlOu(e, "consideraConjuge", QStringLiteral("S"));
                if (EmBranco(FTelefone).isEmpty())
                    FTelefone = RetornaTelefoneDeclaracao(AnoExerB(), cpf);
                gravado = id.isEmpty() ? AdicionarContribuinte()
                                       : AlterarContribuinte(NumeroXml(id));
                if (!gravado)
                    return false;
            } catch (const TDocumentoXmlLegado::TErro& x) {
                // An entry of the other file that lacks a field is skipped, and logged.
                RegistrarLog(kOrigem,
                             QStringLiteral("Importar: contribuinte %1 do arquivo %2 não "
                                            "importado").arg(posicao).arg(v_sCaminho),
                             x.FMensagem);
            }
            return true;
        });
        if (!gravado)
            return ResultadoSimples::Falha(
                QStringLiteral("O contribuinte %1 do arquivo %2 não foi gravado; a importação "
                               "parou nele. %3")
                    .arg(posicao)
                    .arg(v_sCaminho, gravado.Erro()));
        if (semCpf)
            return ResultadoSimples::Falha(
                QStringLiteral("O contribuinte %1 do arquivo %2 não tem CPF; a importação parou "
                               "nele.")
                    .arg(posicao)
                    .arg(v_sCaminho));
    }

    // Blank telephones of this store, from the previous exercise's declaration or the current.
    QList<int> ids;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return {};
    ParaCadaEntrada(doc.Lista(kLista), [&](const pugi::xml_node& e) {
        bool ok = false;
        const int id = AtributoXmlOu(e, "id", QString()).toInt(&ok);
        if (ok)
            ids.append(id);
        return true;
    });
    for (const int id : ids) {
        if (!LerContribuinte(id) || !EmBranco(FTelefone).isEmpty())
            continue;
        QString telefone = RetornaTelefoneDeclaracao(AnoExerB(), FCpf);
        if (EmBranco(telefone).isEmpty())
            telefone = RetornaTelefoneDeclaracao(AnoExerA(), FCpf);
        if (EmBranco(telefone).isEmpty())
            continue;   // nothing to complete: the entry stays as it is
        FTelefone = telefone;
        const ResultadoSimples alterado = AlterarContribuinte(id);
        if (!alterado)
            return alterado;
    }
    return {};
}

ResultadoSimples TContribuinteXML::Exportar(const QList<TLinhaListView>& lvwOrigem,
                                            const QString& v_sArquivo) const
{
    QString texto;
    bool algum = false;
    for (const TLinhaListView& linha : lvwOrigem) {
        if (!linha.Marcado)
            continue;
        algum = true;
        texto += linha.SubItens.value(0) + u';' + linha.SubItens.value(1) +
                 QStringLiteral("\r\n");
    }
    if (!algum)
        return ResultadoSimples::Falha(QStringLiteral("Não foi selecionado nenhum contribuinte."));
    QString erro;
    if (!GravarArquivoAtomico(v_sArquivo, CodificarCp1252(texto), &erro))
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(v_sArquivo, erro));
    return {};
}

QList<TLinhaListView> TContribuinteXML::CarregarLista(TLista tipo, const QString& filtro,
                                                      bool comDeclaracao, bool anoAtual)
{
    QList<TLinhaListView> linhas;
    std::unique_ptr<TPendenciaXML> pendencias;
    if (tipo == TLista::InicioFiltro) {
        pendencias = std::make_unique<TPendenciaXML>(JuntarCaminho(
            {DIR_P(), QStringLiteral("Dados"), QStringLiteral("Pendencia.xml")}));
        static const QStringList tipos{QStringLiteral("SaldoNegativo"),
                                       QStringLiteral("EmAberto"), QStringLiteral("Fechado"),
                                       QStringLiteral("ComPendencias")};
        if (!tipos.contains(filtro))
            return linhas;
    }
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return linhas;
    try {
        ParaCadaEntrada(doc.Lista(kLista), [&](const pugi::xml_node& e) {
            const QString cpf = AtributoXml(e, "cpf");
            if (comDeclaracao && !ExisteDeclaracao(cpf, anoAtual))
                return true;
            const QString saldo = AtributoXmlOu(e, "saldoNegativo", QStringLiteral("N"));
            const QString fechado = AtributoXmlOu(e, "fechado", QStringLiteral("S"));
            if (tipo == TLista::InicioFiltro) {
                const bool entra =
                    (filtro == u"SaldoNegativo" && saldo == u"S") ||
                    (filtro == u"EmAberto" && fechado == u"N") ||
                    (filtro == u"Fechado" && fechado == u"S") ||
                    (filtro == u"ComPendencias" && pendencias->TotalPendenciasAbertas(cpf) >= 1);
                if (!entra)
                    return true;
            }
            TLinhaListView linha;
            linha.Caption = cpf;
            const QString id = AtributoXml(e, "id");
            const QString grupoid = AtributoXml(e, "grupoid");
            QString grupo = kSemGrupo;
            if (!grupoid.isEmpty() && FGrupo->Ler(NumeroXml(grupoid))) {
                grupo = FGrupo->Descricao();
                linha.GrupoId = NumeroXml(FGrupo->Codigo());
            }
            linha.SubItens = {AtributoXml(e, "nome"), AtributoXml(e, "email"), grupo};
            linha.ImagensSubItens = {-1, -1, -1};
            if (tipo == TLista::Simples) {
                linha.SubItens << QString() << QString() << QString() << QString() << QString()
                               << id;
                linha.ImagensSubItens << -1 << -1 << -1 << -1 << -1 << -1;
            } else {
                const bool completa = LerTipoDeclaracao(cpf) == u"Completa";
                const bool negativo = saldo == u"S";
                const bool fechada = fechado == u"S";
                const bool textos = tipo == TLista::Inicio;
                linha.SubItens << id
                               << (textos ? (completa ? QStringLiteral("Completa")
                                                      : QStringLiteral("Simplificada"))
                                          : QString())
                               << (textos ? (negativo ? QStringLiteral("Negativo")
                                                      : QStringLiteral("Positivo"))
                                          : QString())
                               << (textos ? (fechada ? QStringLiteral("Fechada")
                                                     : QStringLiteral("Aberta"))
                                          : QString())
                               << QString() << QString() << QString();
                linha.ImagensSubItens << -1 << (completa ? 0 : 1) << (negativo ? 5 : 6)
                                      << (fechada ? 3 : 2) << -1 << -1 << -1;
            }
            linhas.append(linha);
            return true;
        });
    } catch (const TDocumentoXmlLegado::TErro&) {
    }
    return linhas;
}

QList<TLinhaListView> TContribuinteXML::CarregarListView(bool v_bComDeclaracao, bool v_bAnoAtual)
{
    return CarregarLista(TLista::Simples, QString(), v_bComDeclaracao, v_bAnoAtual);
}

QList<TLinhaListView> TContribuinteXML::CarregarListViewInicio(bool v_bComDeclaracao,
                                                               bool v_bAnoAtual)
{
    return CarregarLista(TLista::Inicio, QString(), v_bComDeclaracao, v_bAnoAtual);
}

QList<TLinhaListView> TContribuinteXML::CarregarListViewInicioFiltro(const QString& v_sTipo,
                                                                     bool v_bComDeclaracao,
                                                                     bool v_bAnoAtual)
{
    return CarregarLista(TLista::InicioFiltro, v_sTipo, v_bComDeclaracao, v_bAnoAtual);
}

QStringList TContribuinteXML::CarregarLinhas(TLinhas tipo, const QString& grupo)
{
    QStringList linhas;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return linhas;
    const QString procurado = grupo == u"0" ? QString() : grupo;
    try {
        ParaCadaEntrada(doc.Lista(kLista), [&](const pugi::xml_node& e) {
            const QString cpf = AtributoXml(e, "cpf");
            if (tipo == TLinhas::AnoAtual && !ExisteDeclaracao(cpf, true))
                return true;
            if (tipo == TLinhas::Grupo && AtributoXml(e, "grupoid") != procurado)
                return true;
            linhas.append(cpf + QStringLiteral(" - ") + AtributoXml(e, "nome"));
            return true;
        });
    } catch (const TDocumentoXmlLegado::TErro&) {
    }
    return linhas;
}

QStringList TContribuinteXML::CarregarCombobox()
{
    return CarregarLinhas(TLinhas::Todos, QString());
}

QStringList TContribuinteXML::CarregarListbox()
{
    return CarregarLinhas(TLinhas::Todos, QString());
}

QStringList TContribuinteXML::CarregarComboboxAnoAtual()
{
    return CarregarLinhas(TLinhas::AnoAtual, QString());
}

QStringList TContribuinteXML::CarregarIntegrantesGrupo(const QString& v_sGrupo)
{
    return CarregarLinhas(TLinhas::Grupo, v_sGrupo);
}

QStringList TContribuinteXML::CarregarIntegrantesGrupoCombo(const QString& v_sGrupo)
{
    return CarregarLinhas(TLinhas::Grupo, v_sGrupo);
}

Resultado<TDestinoImpresso> TContribuinteXML::Listar(const QStringList& lvwOrigem,
                                                     bool v_bGrafico,
                                                     const QString& arquivoPdf)
{
    QList<TLinhaListagem> linhas;
    for (const QString& cpf : lvwOrigem) {
        if (PesquisarCpf(cpf).isEmpty())
            continue;   // not in this store: skipped
        linhas.append({FNome, TListagemImpressa::CpfImpresso(FCpf), FTelefone,
                       v_bGrafico ? FEmail : FGrupoId});
    }
    const QString semImpressora = JuntarCaminho(
        {QFileInfo(FArquivo).absolutePath(), QStringLiteral("ListagemContribuintes.pdf")});
    return TListagemImpressa(v_bGrafico ? TLayoutListagem::Grafico : TLayoutListagem::Texto)
        .Imprimir(linhas, arquivoPdf, semImpressora);
}

Resultado<TDestinoImpresso> TContribuinteXML::ListarStatusDeclaracao(const QString& arquivoPdf)
{
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return TDestinoImpresso{};
    QList<TLinhaListagem> linhas;
    bool algum = false;
    try {
        ParaCadaEntrada(doc.Lista(kLista), [&](const pugi::xml_node& e) {
            algum = true;
            const pugi::xml_attribute fechado = e.attribute("fechado");
            if (!fechado || EmBranco(QString::fromUtf8(fechado.value())).isEmpty())
                return true;
            const QString valor = QString::fromUtf8(fechado.value());
            linhas.append({AtributoXml(e, "nome"),
                           TListagemImpressa::CpfImpresso(AtributoXml(e, "cpf")),
                           AtributoXml(e, "telefone"),
                           valor == u"S"   ? QStringLiteral("Fechada")
                           : valor == u"N" ? QStringLiteral("Em Aberto")
                                           : QString()});
            return true;
        });
    } catch (const TDocumentoXmlLegado::TErro&) {
        return TDestinoImpresso{};
    }
    if (!algum)
        return TDestinoImpresso{};
    const QString semImpressora = JuntarCaminho(
        {QFileInfo(FArquivo).absolutePath(), QStringLiteral("StatusDeclaracoes.pdf")});
    return TListagemImpressa(TLayoutListagem::Status).Imprimir(linhas, arquivoPdf, semImpressora);
}
