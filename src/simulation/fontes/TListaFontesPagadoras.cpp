// The income sources applied to a simulation.
#include "TListaFontesPagadoras.h"

#include "ImportacaoFontes.h"

#include "../NumeroGeral.h"

#include <declaration/TEscritorXml.h>

#include <utility>

namespace simulacao {

namespace {

using R = TRegistroFontePagadora;

// Pairs each XML attribute name with the member that holds it. RetornarXml and CarregarDados both
// loop over these tables, so an entry added here is written and read back without further code.
// The names are the stored format: after a rename, documents saved earlier no longer supply that
// value.
const std::vector<std::pair<const char*, Valor R::*>>& ValoresPJePF()
{
    static const std::vector<std::pair<const char*, Valor R::*>> v = {
        {"recPJ_ValorRecebidoPJ", &R::RecPJ_ValorRecebidoPJ},
        {"recPJ_ValorImpRetidoFonte", &R::RecPJ_ValorImpRetidoFonte},
        {"recPJ_IRPFSobre13Salario", &R::RecPJ_IRPFSobre13Salario},
        {"recPJ_ContrPrevidenciaSocial", &R::RecPJ_ContrPrevidenciaSocial},
        {"recPJ_Valor13Salario", &R::RecPJ_Valor13Salario}};
    return v;
}

const std::vector<std::pair<const char*, Valor R::*>>& ValoresPF()
{
    static const std::vector<std::pair<const char*, Valor R::*>> v = {
        {"recPFEx_RendTrabAssalariado", &R::RecPFEx_RendTrabAssalariado},
        {"recPFEx_RendAlugueis", &R::RecPFEx_RendAlugueis},
        {"recPFEx_RendOutros", &R::RecPFEx_RendOutros},
        {"recPFEx_RendExterior", &R::RecPFEx_RendExterior},
        {"recPFEx_DedPrevidenciaOficial", &R::RecPFEx_DedPrevidenciaOficial},
        {"recPFEx_DedLivroCaixa", &R::RecPFEx_DedLivroCaixa},
        {"recPFEx_DedImpostoPagoCarneLeao", &R::RecPFEx_DedImpostoPagoCarneLeao}};
    return v;
}

const std::vector<std::pair<const char*, Valor R::*>>& ValoresRRA()
{
    static const std::vector<std::pair<const char*, Valor R::*>> v = {
        {"rRA_RendimentosRecebidos", &R::RRA_RendimentosRecebidos},
        {"rRA_ContrPrevidenciariaOficial", &R::RRA_ContrPrevidenciariaOficial},
        {"rRA_PensaoAlimenticia", &R::RRA_PensaoAlimenticia},
        {"rRA_ImpostoRetidoFonte", &R::RRA_ImpostoRetidoFonte}};
    return v;
}

// Here the attributes valorRendimentos and valorDeducoes map to the singular members
// ValorRendimento and ValorDeducao. Both totals are stored as they stand and are not recalculated
// on loading.
const std::vector<std::pair<const char*, Valor R::*>>& ValoresFinais()
{
    static const std::vector<std::pair<const char*, Valor R::*>> v = {
        {"rRA_ImpostoDevido", &R::RRA_ImpostoDevido},
        {"rRA_NumeroDeMeses", &R::RRA_NumeroDeMeses},
        {"rIPPA_RendRecebidoPJ", &R::RIPPA_RendRecebidoPJ},
        {"rIPPA_ContrPrevidenciariaOficial", &R::RIPPA_ContrPrevidenciariaOficial},
        {"rIPPA_ImpostoRetidoFonte", &R::RIPPA_ImpostoRetidoFonte},
        {"rIPPA_Valor13Salario", &R::RIPPA_Valor13Salario},
        {"rIPPA_IRPFSobre13Salario", &R::RIPPA_IRPFSobre13Salario},
        {"valorRendimentos", &R::ValorRendimento},
        {"valorDeducoes", &R::ValorDeducao}};
    return v;
}

// CarregarDados compares with exactly "true", so these two spellings must stay in step with it.
QString Logico(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

}   // namespace

// The reference points into the vector, so it holds only until the next insertion or removal.
TRegistroFontePagadora& TListaFontesPagadoras::Add()
{
    // The counter is kept as text. Empty or non-numeric text converts to 0, so the first id is 1;
    // "7" gives 8. Removing records does not lower the counter, so Add does not hand out a removed
    // record's number again.
    const int id = UltimoIndiceGerado.trimmed().toInt() + 1;
    UltimoIndiceGerado = QString::number(id);
    TRegistroFontePagadora r;
    r.ID = id;
    FItens.push_back(r);
    return FItens.back();
}

void TListaFontesPagadoras::Delete(int indice)
{
    // An index out of range is ignored here, whereas Item throws for it.
    if (indice >= 0 && indice < Count())
        FItens.erase(FItens.begin() + indice);
}

TRegistroFontePagadora*
TListaFontesPagadoras::PesquisarRegistroPorChave(const QString& origem, int tipo,
                                                 const QString& fontePagadora, int idDependente)
{
    // All four fields must match and the first match wins; records marked Deletado are not
    // skipped. The pointer is valid until the list changes.
    for (TRegistroFontePagadora& r : FItens)
        if (r.Origem == origem && r.TipoDoRendimento == tipo
            && r.CpfCnpjFontePagadora == fontePagadora && r.IDDependente == idDependente)
            return &r;
    return nullptr;
}

ResultadoSimples TListaFontesPagadoras::CarregarFontesPagadoras(const TDeclaracao& declaracao,
                                                                const TDependentes& dependentes)
{
    // The import is checked before anything is appended, so a failure leaves the list and its
    // counter as they were. A second successful call appends the sources again, since nothing is
    // cleared or compared.
    const auto fontes = ImportarFontes(declaracao, dependentes);
    if (!fontes)
        return ResultadoSimples::Falha(fontes.Erro());
    for (const TRegistroFontePagadora& f : fontes.Valor()) {
        TRegistroFontePagadora& novo = Add();
        // Copying the whole record overwrites the id Add has just given, so it is saved first and
        // put back. Imported sources are thus numbered by this list's counter.
        const int id = novo.ID;
        novo = f;
        novo.ID = id;
    }
    return {};
}

void TListaFontesPagadoras::Aplicar(const TRegistroFontePagadora& fonte)
{
    // Typed copies keep the id they came with, while imported sources are numbered by this list,
    // so the same number can occur in both. The origin test keeps an imported record from being
    // replaced.
    for (TRegistroFontePagadora& r : FItens)
        if (r.Origem == ORIGEM_DIGITADO && r.ID == fonte.ID) {
            r = fonte;
            return;
        }
    // The assignment replaces the id from Add with the source's own, which Desfazer and Aplicado
    // search for later. The counter still moves: with "5" and a source of id 3, the record keeps 3
    // and the counter becomes "6".
    Add() = fonte;
}

void TListaFontesPagadoras::Desfazer(int id)
{
    // Returning straight after the erase matters, because the loop's position no longer fits the
    // shortened vector. An id that was not applied changes nothing.
    for (std::size_t k = 0; k < FItens.size(); ++k)
        if (FItens[k].Origem == ORIGEM_DIGITADO && FItens[k].ID == id) {
            FItens.erase(FItens.begin() + static_cast<std::ptrdiff_t>(k));
            return;
        }
}

bool TListaFontesPagadoras::Aplicado(int id) const
{
    for (const TRegistroFontePagadora& r : FItens)
        if (r.Origem == ORIGEM_DIGITADO && r.ID == id)
            return true;
    return false;
}

QString TListaFontesPagadoras::RetornarXml() const
{
    // The counter goes into "parametros", ahead of the records, so that numbering continues after
    // a reload instead of restarting at 1.
    TEscritorXml x;
    x.Abrir("fontes_pagadoras");
    x.FecharAbertura();
    x.Abrir("parametros");
    x.Atributo("ultimoIndiceGerado", UltimoIndiceGerado);
    x.FecharAbertura();
    x.Fechar("parametros");
    x.Abrir("registros");
    x.FecharAbertura();
    for (const TRegistroFontePagadora& r : FItens) {
        x.Abrir("item");
        x.Atributo("id", QString::number(r.ID));
        x.Atributo("origem", r.Origem);
        x.Atributo("tipoDoRendimento", QString::number(r.TipoDoRendimento));
        x.Atributo("referenteAoTitular", Logico(r.ReferenteAoTitular));
        x.Atributo("iDDependente", QString::number(r.IDDependente));
        x.Atributo("nomeDependente", r.NomeDependente);
        x.Atributo("cpfCnpjFontePagadora", r.CpfCnpjFontePagadora);
        x.Atributo("nomeFontePagadora", r.NomeFontePagadora);
        for (const auto& [nome, campo] : ValoresPJePF())
            x.Atributo(nome, TextoGeral(r.*campo));
        x.Atributo("recPFEx_NIT_PIS_PASEP", r.RecPFEx_NIT_PIS_PASEP);
        for (const auto& [nome, campo] : ValoresPF())
            x.Atributo(nome, TextoGeral(r.*campo));
        x.Atributo("ajusteAnual", Logico(r.RRA_AjusteAnual));
        x.Atributo("exclusivaNaFonte", Logico(r.RRA_ExclusivaNaFonte));
        for (const auto& [nome, campo] : ValoresRRA())
            x.Atributo(nome, TextoGeral(r.*campo));
        x.Atributo("rRA_MesRecebimento", QString::number(r.RRA_MesRecebimento));
        for (const auto& [nome, campo] : ValoresFinais())
            x.Atributo(nome, TextoGeral(r.*campo));
        // Records marked as deleted are written too, with their mark, so the state survives a save
        // and reload.
        x.Atributo("deletado", Logico(r.Deletado));
        x.FecharAbertura();
        x.Fechar("item");
    }
    x.Fechar("registros");
    x.Fechar("fontes_pagadoras");
    // A writer error yields an empty string rather than a partial document, so callers need to
    // test for empty before storing the result.
    return x.Ok() ? QString::fromStdString(x.Texto()) : QString();
}

bool TListaFontesPagadoras::CarregarDados(const pugi::xml_node& fontes)
{
    // The counter is replaced but the records below are appended, so this is meant for a list that
    // is still empty; loading twice would double the records.
    UltimoIndiceGerado = Atributo(fontes.child("parametros"), "ultimoIndiceGerado");
    bool algum = false;
    for (pugi::xml_node no = fontes.child("registros").first_child(); no; no = no.next_sibling()) {
        // Text and comment nodes between the records are passed over. The element's name is not
        // checked, so each element under "registros" becomes a record.
        if (no.type() != pugi::node_element)
            continue;
        TRegistroFontePagadora r;
        r.ID = AtributoInteiro(no, "id", 0);
        // This overwrites the default origin of a new record. Only records whose text equals
        // ORIGEM_DIGITADO are later found by Aplicar, Desfazer and Aplicado.
        r.Origem = Atributo(no, "origem");
        r.TipoDoRendimento = AtributoInteiro(no, "tipoDoRendimento", 0);
        r.ReferenteAoTitular = Atributo(no, "referenteAoTitular") == QStringLiteral("true");
        r.IDDependente = AtributoInteiro(no, "iDDependente", 0);
        r.NomeDependente = Atributo(no, "nomeDependente");
        r.CpfCnpjFontePagadora = Atributo(no, "cpfCnpjFontePagadora");
        r.NomeFontePagadora = Atributo(no, "nomeFontePagadora");
        for (const auto& [nome, campo] : ValoresPJePF())
            r.*campo = LerGeral(Atributo(no, nome));
        r.RecPFEx_NIT_PIS_PASEP = Atributo(no, "recPFEx_NIT_PIS_PASEP");
        for (const auto& [nome, campo] : ValoresPF())
            r.*campo = LerGeral(Atributo(no, nome));
        r.RRA_AjusteAnual = Atributo(no, "ajusteAnual") == QStringLiteral("true");
        r.RRA_ExclusivaNaFonte = Atributo(no, "exclusivaNaFonte") == QStringLiteral("true");
        for (const auto& [nome, campo] : ValoresRRA())
            r.*campo = LerGeral(Atributo(no, nome));
        r.RRA_MesRecebimento = AtributoInteiro(no, "rRA_MesRecebimento", 0);
        for (const auto& [nome, campo] : ValoresFinais())
            r.*campo = LerGeral(Atributo(no, nome));
        r.Deletado = Atributo(no, "deletado") == QStringLiteral("true");
        FItens.push_back(r);
        algum = true;
    }
    // False also covers a missing "registros" element, because pugixml then returns a null node
    // and the loop does not run.
    return algum;
}

}   // namespace simulacao
