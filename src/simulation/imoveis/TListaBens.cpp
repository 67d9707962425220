// The declaration's real-estate assets carried by a simulation.
#include "TListaBens.h"

#include "../NumeroGeral.h"

#include <common/Conversoes.h>

#include <declaration/TEscritorXml.h>

#include <utility>

namespace simulacao {

namespace {

using Texto = QString TItemBem::*;

// Both CarregarDados and RetornarXml walk this one table, so an attribute added here is read and
// written alike. Its order is also the order of the attributes in the written item. IDTabelaImovel
// is an int and does not fit the table's type, hence its separate handling in both methods.
const std::vector<std::pair<const char*, Texto>>& Textos()
{
    using B = TItemBem;
    static const std::vector<std::pair<const char*, Texto>> t = {
        {"areaTotal", &B::AreaTotal},
        {"bairro", &B::Bairro},
        {"cep", &B::Cep},
        {"cidade", &B::Cidade},
        {"codigo", &B::Codigo},
        {"complemento", &B::Complemento},
        {"discriminacao", &B::Discriminacao},
        {"indice", &B::Indice},
        {"logradouro", &B::Logradouro},
        {"matricula", &B::Matricula},
        {"municipio", &B::Municipio},
        {"nomeCartorio", &B::NomeCartorio},
        {"nomeMunicipio", &B::NomeMunicipio},
        {"nomePais", &B::NomePais},
        {"numero", &B::Numero},
        {"pais", &B::Pais},
        {"registrado", &B::Registrado},
        {"registro", &B::Registro},
        {"uf", &B::Uf},
        {"unidade", &B::Unidade},
        {"valorExercicioAnterior", &B::ValorExercicioAnterior},
        {"valorExercicioAtual", &B::ValorExercicioAtual},
        {"origemDoRegistro", &B::OrigemDoRegistro}};
    return t;
}

}   // namespace

// The reference points into the vector: fill the item before the next Add or removal, which may
// move or destroy it.
TItemBem& TListaBens::Add()
{
    FItens.emplace_back();
    return FItens.back();
}

// An index outside the list is ignored, with no sign to the caller.
void TListaBens::Delete(int indice)
{
    if (indice >= 0 && indice < Count())
        FItens.erase(FItens.begin() + indice);
}

// Items are appended after those already held; nothing is cleared first. Each child element counts
// as an item whatever its tag, while text and comment nodes are skipped.
void TListaBens::CarregarDados(const pugi::xml_node& bens)
{
    UltimoIndiceGerado = Atributo(bens, "ultimoIndiceGerado");
    TotalExercicioAtual = Atributo(bens, "totalExercicioAtual").trimmed();
    TotalExercicioAnterior = Atributo(bens, "totalExercicioAnterior").trimmed();
    for (pugi::xml_node no = bens.first_child(); no; no = no.next_sibling()) {
        if (no.type() != pugi::node_element)
            continue;
        TItemBem& item = Add();
        // A missing attribute empties the field, so AreaTotal loses its "0,0" default. The two
        // yearly values and OrigemDoRegistro are the exceptions: they keep "0,00" and "D".
        for (const auto& [nome, campo] : Textos()) {
            const pugi::xml_attribute a = no.attribute(nome);
            if (a)
                item.*campo = QString::fromUtf8(a.value());
            else if (campo != &TItemBem::ValorExercicioAtual
                     && campo != &TItemBem::ValorExercicioAnterior
                     && campo != &TItemBem::OrigemDoRegistro)
                (item.*campo).clear();
        }
        item.IDTabelaImovel = AtributoInteiro(no, "idTabelaImovel", 0);
    }
}

// Gives an empty string when the writer reports a problem, so a caller can tell a failed document
// from a list without items, which still yields the bens element.
QString TListaBens::RetornarXml() const
{
    TEscritorXml x;
    x.Abrir("bens");
    x.Atributo("totalExercicioAnterior", TotalExercicioAnterior);
    x.Atributo("totalExercicioAtual", TotalExercicioAtual);
    x.Atributo("ultimoIndiceGerado", UltimoIndiceGerado);
    x.FecharAbertura();
    for (const TItemBem& item : FItens) {
        x.Abrir("item");
        for (const auto& [nome, campo] : Textos())
            x.Atributo(nome, item.*campo);
        x.Atributo("idTabelaImovel", QString::number(item.IDTabelaImovel));
        x.FecharVazio();
    }
    x.Fechar("bens");
    return x.Ok() ? QString::fromStdString(x.Texto()) : QString();
}

// Marks the item "S" and ties it to the register by id, the key AlteraDeImovel and ExcluiDeImovel
// search by. No check is made for an item already having that id.
bool TListaBens::InsereDeImovel(int id, const QString& tipo, const QString& discriminacao,
                                Valor valorAquisicao)
{
    TItemBem& item = Add();
    item.IDTabelaImovel = id;
    item.OrigemDoRegistro = QStringLiteral("S");
    item.Discriminacao = discriminacao;
    item.Codigo = tipo;
    item.ValorExercicioAtual = TextoGrade(valorAquisicao);
    return true;
}

// Changes the first item with this id and returns false when there is none. Items not tied to the
// register hold 0, so the id must be above zero.
bool TListaBens::AlteraDeImovel(int id, const QString& tipo, const QString& discriminacao,
                                Valor valorAquisicao)
{
    for (TItemBem& item : FItens)
        if (item.IDTabelaImovel == id) {
            item.Discriminacao = discriminacao;
            item.Codigo = tipo;
            item.ValorExercicioAtual = TextoGrade(valorAquisicao);
            return true;
        }
    return false;
}

bool TListaBens::ExcluiDeImovel(int id)
{
    for (std::size_t i = 0; i < FItens.size(); ++i)
        if (FItens[i].IDTabelaImovel == id) {
            // The erase shifts the later items, so the loop must end here.
            FItens.erase(FItens.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

}   // namespace simulacao
