// Simulated property sales applied to a simulation.
#include "TListaImoveisSimulados.h"

#include "TListaImoveis.h"

#include "../NumeroGeral.h"

#include <common/Relogio.h>

#include <declaration/TEscritorXml.h>

#include <utility>

namespace simulacao {

namespace {

using Texto = QString TImovel::*;
using Dinheiro = Valor TImovel::*;

// Holds the simulated sales of a simulation, turns them into XML and back, and works out the
// year's property sales and purchases from them. Tables pairing an attribute name with a pointer
// to a TImovel member drive both RetornarXml and CarregarDados, so one new pair extends writing
// and reading together; fields outside the tables are named by hand in both methods and must be
// kept equal there. Loading goes through Add, which supplies the entry that the attributes then
// fill. ComprasVendasDoAno first runs MarcarExcluidos against the register, because its sums
// depend on the marks being current.
const std::vector<std::pair<const char*, Texto>>& TextosIniciais()
{
    using I = TImovel;
    // The last five pairs, from totalBensAlienadosMaior35Mil on, are answers that CarregarDados
    // reads a second time with a default of one blank. A new answer added here needs such a line
    // there too if a missing attribute must become a blank.
    static const std::vector<std::pair<const char*, Texto>> t = {
        {"tipoDoImovel", &I::TipoDoImovel},
        {"descricaoImovel", &I::DescricaoImovel},
        {"descricaoLonga", &I::DescricaoLonga},
        {"totalBensAlienadosMaior35Mil", &I::TotalBensAlienadosMaior35Mil},
        {"proprietarioResideImovel", &I::ProprietarioResideImovel},
        {"seraUsadoCompraOutroAte180dias", &I::SeraUsadoCompraOutroAte180dias},
        {"contribuintePossuiOutroImovel", &I::ContribuintePossuiOutroImovel},
        {"houveOutraAlienacaoUltimos5Anos", &I::HouveOutraAlienacaoUltimos5Anos}};
    return t;
}

// Amounts have a table of their own because the member pointer type differs from that of the
// texts, and because they pass through TextoGeral when written and LerGeral when read.
const std::vector<std::pair<const char*, Dinheiro>>& ValoresIniciais()
{
    using I = TImovel;
    static const std::vector<std::pair<const char*, Dinheiro>> t = {
        {"valorAquisicaoImovel", &I::ValorAquisicaoImovel},
        {"valorAlienacaoImovel", &I::ValorAlienacaoImovel},
        {"custoCorretagem", &I::CustoCorretagem},
        {"valorAplicacaoEmOutroImovel", &I::ValorAplicacaoEmOutroImovel},
        {"custoAquisicao", &I::CustoAquisicao}};
    return t;
}

// Address and registry texts are written and read unconverted and get no default from Padrao,
// unlike the answers.
const std::vector<std::pair<const char*, Texto>>& TextosEndereco()
{
    using I = TImovel;
    static const std::vector<std::pair<const char*, Texto>> t = {
        {"areaTotal", &I::AreaTotal},
        {"bairro", &I::Bairro},
        {"cep", &I::Cep},
        {"cidade", &I::Cidade},
        {"codigo", &I::Codigo},
        {"complemento", &I::Complemento},
        {"discriminacao", &I::Discriminacao},
        {"indice", &I::Indice},
        {"logradouro", &I::Logradouro},
        {"matricula", &I::Matricula},
        {"municipio", &I::Municipio},
        {"nomeCartorio", &I::NomeCartorio},
        {"nomeMunicipio", &I::NomeMunicipio},
        {"nomePais", &I::NomePais},
        {"numero", &I::Numero},
        {"pais", &I::Pais},
        {"registrado", &I::Registrado},
        {"registro", &I::Registro},
        {"uf", &I::Uf},
        {"unidade", &I::Unidade}};
    return t;
}

// Covers the calculated amounts up to ganhoCapital_Resultado3. The later ones are written by hand,
// in between the month counts (m1, m2) and the factors (fR1, fR2), which need other conversions.
const std::vector<std::pair<const char*, Dinheiro>>& Resultados1()
{
    using I = TImovel;
    static const std::vector<std::pair<const char*, Dinheiro>> t = {
        {"valorLiquidoAlienacao", &I::ValorLiquidoAlienacao},
        {"valorPassivelReducao_Res1", &I::ValorPassivelReducao_Res1},
        {"valorReducao1", &I::ValorReducao1},
        {"ganhoCapital_Resultado2", &I::GanhoCapital_Resultado2},
        {"valorReducao2", &I::ValorReducao2},
        {"ganhoCapital_Resultado3", &I::GanhoCapital_Resultado3}};
    return t;
}

// An invalid date gives an empty text, which LerData later turns into today's date, so an unset
// date does not survive a save and a load as unset.
QString Data(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// A missing, empty or malformed date falls back to the current local day, the same value Add
// gives, so a loaded entry always has valid dates. The pattern must equal the one in Data.
QDate LerData(const pugi::xml_node& no, const char* nome)
{
    const QDate d = QDate::fromString(Atributo(no, nome), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : AgoraLocal().date();
}

// Tells a missing attribute from an empty one: the default applies only when the attribute is
// absent, and an attribute present with an empty value gives an empty text.
QString Padrao(const pugi::xml_node& no, const char* nome, const QString& padrao)
{
    const pugi::xml_attribute a = no.attribute(nome);
    return a ? QString::fromUtf8(a.value()) : padrao;
}

}   // namespace

// The reference points into the vector, so it holds only until the next Add or Delete. Fill the
// entry before adding another.
TImovelSimulado& TListaImoveisSimulados::Add()
{
    TImovelSimulado s;
    s.Imovel.DataAquisicaoImovel = s.Imovel.DataAlienacaoImovel = AgoraLocal().date();
    FItens.push_back(s);
    return FItens.back();
}

// An index outside the list is ignored. Later entries move down one place, so indexes and pointers
// taken before the call no longer fit.
void TListaImoveisSimulados::Delete(int indice)
{
    if (indice >= 0 && indice < Count())
        FItens.erase(FItens.begin() + indice);
}

// Returns the first entry with the id, or null when there is none. Add does not check for
// duplicates, so a second entry with the same id would not be found here. The pointer is lost when
// the list changes.
TImovelSimulado* TListaImoveisSimulados::PesquisarImovelPorID(int id)
{
    for (TImovelSimulado& s : FItens)
        if (s.Imovel.ID == id)
            return &s;
    return nullptr;
}

const TImovelSimulado* TListaImoveisSimulados::PesquisarImovelPorID(int id) const
{
    for (const TImovelSimulado& s : FItens)
        if (s.Imovel.ID == id)
            return &s;
    return nullptr;
}

// Each entry becomes one empty "item" element with its data in attributes. A failure of the writer
// gives an empty text instead of a partial document, so the caller must tell that from a list
// without entries, which still gives the "imoveis" element.
QString TListaImoveisSimulados::RetornarXml() const
{
    TEscritorXml x;
    x.Abrir("imoveis");
    x.FecharAbertura();
    for (const TImovelSimulado& s : FItens) {
        const TImovel& i = s.Imovel;
        x.Abrir("item");
        x.Atributo("id", QString::number(i.ID));
        for (const auto& [nome, campo] : TextosIniciais())
            x.Atributo(nome, i.*campo);
        x.Atributo("dataAquisicaoImovel", Data(i.DataAquisicaoImovel));
        x.Atributo("dataAlienacaoImovel", Data(i.DataAlienacaoImovel));
        for (const auto& [nome, campo] : ValoresIniciais())
            x.Atributo(nome, TextoGeral(i.*campo));
        for (const auto& [nome, campo] : TextosEndereco())
            x.Atributo(nome, i.*campo);
        x.Atributo("valorExercicioAnterior", TextoGeral(i.ValorExercicioAnterior));
        x.Atributo("valorExercicioAtual", TextoGeral(i.ValorExercicioAtual));
        x.Atributo("importadoBensDeclaracao", i.ImportadoBensDeclaracao);
        for (const auto& [nome, campo] : Resultados1())
            x.Atributo(nome, TextoGeral(i.*campo));
        x.Atributo("m1", QString::number(i.M1));
        x.Atributo("fR1", i.FR1.Texto());
        x.Atributo("valorReducao3", TextoGeral(i.ValorReducao3));
        x.Atributo("ganhoCapital_Resultado4", TextoGeral(i.GanhoCapital_Resultado4));
        x.Atributo("m2", QString::number(i.M2));
        x.Atributo("fR2", i.FR2.Texto());
        x.Atributo("valorReducaoAplicNovoImovel_Red4",
                   TextoGeral(i.ValorReducaoAplicNovoImovel_Red4));
        x.Atributo("ganhoCapital_Resultado5", TextoGeral(i.GanhoCapital_Resultado5));
        x.Atributo("valorImpostoPagar", TextoGeral(i.ValorImpostoPagar));
        x.Atributo("rendIsentosNaoTribut", TextoGeral(i.RendIsentosNaoTribut));
        x.Atributo("rendSujeitosTribExcl", TextoGeral(i.RendSujeitosTribExcl));
        x.Atributo("excluidoTabelaImoveis", s.ExcluidoTabelaImoveis);
        x.Atributo("origemDoRegistro", s.OrigemDoRegistro);
        x.FecharVazio();
    }
    x.Fechar("imoveis");
    return x.Ok() ? QString::fromStdString(x.Texto()) : QString();
}

// Entries already in the list stay, so loading twice doubles them. An empty node has no children
// and adds nothing. Results are taken as stored and not calculated again.
void TListaImoveisSimulados::CarregarDados(const pugi::xml_node& imoveis)
{
    for (pugi::xml_node no = imoveis.first_child(); no; no = no.next_sibling()) {
        // Comments and text between the elements are skipped; any element is taken as an entry,
        // whatever its name.
        if (no.type() != pugi::node_element)
            continue;
        TImovelSimulado& s = Add();
        TImovel& i = s.Imovel;
        i.ID = AtributoInteiro(no, "id", 0);
        for (const auto& [nome, campo] : TextosIniciais())
            i.*campo = Atributo(no, nome);
        // The table loop above has already set these five answers, but without a default. Reading
        // them again through Padrao makes a missing answer a single blank, so this must come after
        // the loop.
        i.TotalBensAlienadosMaior35Mil =
            Padrao(no, "totalBensAlienadosMaior35Mil", QStringLiteral(" "));
        i.ProprietarioResideImovel = Padrao(no, "proprietarioResideImovel", QStringLiteral(" "));
        i.SeraUsadoCompraOutroAte180dias =
            Padrao(no, "seraUsadoCompraOutroAte180dias", QStringLiteral(" "));
        i.ContribuintePossuiOutroImovel =
            Padrao(no, "contribuintePossuiOutroImovel", QStringLiteral(" "));
        i.HouveOutraAlienacaoUltimos5Anos =
            Padrao(no, "houveOutraAlienacaoUltimos5Anos", QStringLiteral(" "));
        i.DataAquisicaoImovel = LerData(no, "dataAquisicaoImovel");
        i.DataAlienacaoImovel = LerData(no, "dataAlienacaoImovel");
        for (const auto& [nome, campo] : ValoresIniciais())
            i.*campo = LerGeral(Atributo(no, nome));
        for (const auto& [nome, campo] : TextosEndereco())
            i.*campo = Atributo(no, nome);
        i.ValorExercicioAnterior = LerGeral(Atributo(no, "valorExercicioAnterior"));
        i.ValorExercicioAtual = LerGeral(Atributo(no, "valorExercicioAtual"));
        i.ImportadoBensDeclaracao = Padrao(no, "importadoBensDeclaracao", QStringLiteral("N"));
        for (const auto& [nome, campo] : Resultados1())
            i.*campo = LerGeral(Atributo(no, nome));
        i.M1 = AtributoInteiro(no, "m1", 0);
        i.FR1 = TFator::DeTexto(Atributo(no, "fR1"));
        i.ValorReducao3 = LerGeral(Atributo(no, "valorReducao3"));
        i.GanhoCapital_Resultado4 = LerGeral(Atributo(no, "ganhoCapital_Resultado4"));
        i.M2 = AtributoInteiro(no, "m2", 0);
        i.FR2 = TFator::DeTexto(Atributo(no, "fR2"));
        i.ValorReducaoAplicNovoImovel_Red4 =
            LerGeral(Atributo(no, "valorReducaoAplicNovoImovel_Red4"));
        i.GanhoCapital_Resultado5 = LerGeral(Atributo(no, "ganhoCapital_Resultado5"));
        i.ValorImpostoPagar = LerGeral(Atributo(no, "valorImpostoPagar"));
        i.RendIsentosNaoTribut = LerGeral(Atributo(no, "rendIsentosNaoTribut"));
        i.RendSujeitosTribExcl = LerGeral(Atributo(no, "rendSujeitosTribExcl"));
        s.ExcluidoTabelaImoveis = Padrao(no, "excluidoTabelaImoveis", QStringLiteral("N"));
        s.OrigemDoRegistro = Padrao(no, "origemDoRegistro", QStringLiteral("Digitado"));
    }
}

// The mark is only set here, not cleared: an entry loaded with "S" keeps it even if its id is
// found in the register.
void TListaImoveisSimulados::MarcarExcluidos(const TListaImoveis& registro)
{
    for (TImovelSimulado& s : FItens)
        if (!registro.PesquisarImovelPorID(s.Imovel.ID))
            s.ExcluidoTabelaImoveis = QStringLiteral("S");
}

// Uses the amounts of the copies for the entries and those of the register for the rest. With one
// entry sold for 300,000 and bought for 200,000, and a typed property of 100,000 without an entry,
// Vendas is 300,000 and Compras is 200,000 + 100,000 = 300,000.
TComprasVendasImoveis TListaImoveisSimulados::ComprasVendasDoAno(const TListaImoveis& registro)
{
    MarcarExcluidos(registro);
    TComprasVendasImoveis r;
    for (const TImovelSimulado& s : FItens) {
        if (s.ExcluidoTabelaImoveis == QStringLiteral("S"))
            continue;
        r.Vendas += s.Imovel.ValorAlienacaoImovel;
        r.Compras += s.Imovel.ValorAquisicaoImovel;
    }
    for (int k = 0; k < registro.Count(); ++k) {
        const TImovel& i = registro.Item(k);
        // The search by id keeps a typed property that has an entry from being added twice, since
        // the loop above handles the entries. An imported property without an entry adds nothing.
        if (i.ImportadoBensDeclaracao != QStringLiteral("S") && !PesquisarImovelPorID(i.ID))
            r.Compras += i.ValorAquisicaoImovel;
    }
    return r;
}

}   // namespace simulacao
