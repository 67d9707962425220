// The legacy pending-item store: every operation loads the file, works, saves when it changed
// something and keeps nothing loaded between calls.

#include "TPendenciaXML.h"

#include <common/Conversoes.h>

// Keeps pending items in an XML list, each tied to a taxpayer by the text of an attribute. Work on
// a known number goes through the item operations of TArmazemXmlLegado and the current fields,
// which Incluir and Alterar write and Ler and Pesquisar replace. The three totals share one scan
// that applies stricter filters for open and late items, and they leave the current fields alone.
const TDescricaoArmazem& TPendenciaXML::Forma()
{
    // The order of the fields must match the CODIGO to OBSERVACOES enum, since Campo and
    // DefinirCampo go by position.
    static const TDescricaoArmazem forma{
        {"Relacao", "Pendencias", "TotalPendencias", "Pendencia", "codigo"},
        {{"codigo", nullptr, ""},
         {"descricao", nullptr, ""},
         {"contribuinte", nullptr, ""},
         {"dataAlvo", nullptr, ""},
         {"entrega", nullptr, ""},
         {"observacoes", nullptr, ""}},
        "TPendenciaXML",
        "pendências"};
    return forma;
}

TPendenciaXML::TPendenciaXML(const QString& v_sArquivo) : TArmazemXmlLegado(v_sArquivo, Forma())
{
    GarantirArquivo();
}

Resultado<QString> TPendenciaXML::Incluir()
{
    return IncluirItem(QStringLiteral("Incluir"));
}

bool TPendenciaXML::Ler(int pID)
{
    const Resultado<bool> lido = LerItem(QString::number(pID), QStringLiteral("Ler"));
    return lido && lido.Valor();
}

ResultadoSimples TPendenciaXML::Excluir(int pID)
{
    return ExcluirItem(QString::number(pID), QStringLiteral("Excluir"));
}

ResultadoSimples TPendenciaXML::Alterar(int pID)
{
    return AlterarItem(QString::number(pID), QStringLiteral("Alterar"));
}

// Each filter narrows the one before: for a taxpayer with one delivered item, one open item due
// today and one open item due yesterday, Todas gives 3, Abertas 2 and Atrasadas 1. An item of any
// taxpayer without the contribuinte attribute turns the result into 0.
int TPendenciaXML::Contar(const QString& contribuinte, TContagem tipo)
{
    const QString passo = QStringLiteral("TotalPendencias");
    TDocumentoXmlLegado doc;
    if (!Abrir(doc, passo, false))
        return 0;
    const QDate hoje = FDataAtual.isValid() ? FDataAtual : QDate::currentDate();
    int total = 0;
    try {
        for (const pugi::xml_node& p :
             doc.Lista(Forma().Formato.Lista).children(Forma().Formato.Item)) {
            if (AtributoXml(p, "contribuinte") != contribuinte)
                continue;
            // Tested before the date, so a delivered item with an unreadable target date does not
            // spoil the late count. Todas skips this read and therefore accepts items with no
            // entrega attribute.
            if (tipo != TContagem::Todas && !AtributoXml(p, "entrega").isEmpty())
                continue;   // delivered, whatever the text says
            if (tipo == TContagem::Atrasadas) {
                const QString texto = AtributoXml(p, "dataAlvo");
                const QDate alvo = TextoParaData(texto);
                if (!alvo.isValid()) {
                    // One unreadable target date spoils the whole count.
                    Falha(passo, QStringLiteral("Data alvo \"%1\" de uma pendência não é uma "
                                                "data.")
                                     .arg(texto));
                    return 0;
                }
                if (hoje <= alvo)
                    continue;   // due today or later: not late
            }
            ++total;
        }
    } catch (const TDocumentoXmlLegado::TErro& e) {
        Falha(passo, e.FMensagem);
        return 0;
    }
    return total;
}

int TPendenciaXML::TotalPendencias(const QString& v_sContribuinte)
{
    return Contar(v_sContribuinte, TContagem::Todas);
}

int TPendenciaXML::TotalPendenciasAbertas(const QString& v_sContribuinte)
{
    return Contar(v_sContribuinte, TContagem::Abertas);
}

int TPendenciaXML::TotalPendenciasAtrasadas(const QString& v_sContribuinte)
{
    return Contar(v_sContribuinte, TContagem::Atrasadas);
}

QString TPendenciaXML::Pesquisar(const QString& v_sContribuinte)
{
    const QString passo = QStringLiteral("Pesquisar");
    LimparCampos();
    TDocumentoXmlLegado doc;
    if (!Abrir(doc, passo, false))
        return {};
    try {
        for (const pugi::xml_node& p :
             doc.Lista(Forma().Formato.Lista).children(Forma().Formato.Item)) {
            if (AtributoXml(p, "contribuinte") != v_sContribuinte)
                continue;
            LerCampos(p);
            return Codigo();
        }
    } catch (const TDocumentoXmlLegado::TErro& e) {
        // The error may have come while LerCampos was filling the fields, so they are emptied
        // again to match the empty result.
        LimparCampos();
        Falha(passo, e.FMensagem);
    }
    return {};
}

QList<TLinhaListView> TPendenciaXML::CarregarListView(const QString& v_sContribuinte) const
{
    QList<TLinhaListView> linhas;
    ParaCadaItem(QStringLiteral("CarregarListView"), [&](const pugi::xml_node& p) {
        // The return skips just this item, as continue would in a loop; the scan goes on with the
        // next one.
        if (AtributoXml(p, "contribuinte") != v_sContribuinte)
            return;
        TLinhaListView linha;
        linha.Caption = AtributoXml(p, "dataAlvo");
        // The number goes last, so a screen can find the item behind a row, for instance to call
        // Ler.
        linha.SubItens = {AtributoXml(p, "descricao"), AtributoXml(p, "entrega"),
                          AtributoXml(p, "codigo")};
        linha.ImagensSubItens = {-1, -1, -1};
        linhas.append(linha);
    });
    return linhas;
}
