// The dependants and alimony beneficiaries of a simulation, and education per person.
#include "TDependentes.h"

#include "../NumeroGeral.h"

#include <declaration/TEscritorXml.h>

#include <algorithm>

namespace simulacao {

// Keeps two lists in plain vectors, one of dependants and alimony beneficiaries and one of
// education amounts per person, and moves both to and from XML. Searches run from the front, so
// among duplicates the first entry wins. New ids come from ObterId, while loaded entries keep the
// id of the file. The references and pointers handed out point into the vector, so the next append
// or removal can invalidate them; use them before changing the list.
TDependente& TDependentes::Add()
{
    FItens.emplace_back();
    return FItens.back();
}

void TDependentes::Delete(int indice)
{
    // Takes a position, not an id; an index outside the list is ignored, since erasing there would
    // be undefined behaviour.
    if (indice >= 0 && indice < Count())
        FItens.erase(FItens.begin() + indice);
}

TDependente& TDependentes::AddDependente(const QString& codigo, const QString& cpf,
                                         const QString& nome, const QString& dataNascimento,
                                         const QString& saidaPais, bool alimentado)
{
    const int id = ObterId();
    TDependente& d = Add();
    d.Id = id;
    d.Codigo = codigo;
    d.Cpf = cpf;
    d.Nome = nome;
    d.DataNascimento = dataNascimento;
    d.SaidaPaisMesmaData = saidaPais;
    d.Alimentado = alimentado;
    return d;
}

int TDependentes::ObterId() const
{
    // Starting at 0 means that negative ids never count: ids -1, 2 and 5 give 6, and a list
    // holding only -1 gives 1. Gaps are not refilled, but once the highest entry is removed its
    // number is given out again.
    int maior = 0;
    for (const TDependente& d : FItens)
        maior = std::max(maior, d.Id);
    return maior + 1;
}

// Returns the first entry with the id, or null when there is none, so the result must be tested
// before use.
TDependente* TDependentes::Ler(int id)
{
    for (TDependente& d : FItens)
        if (d.Id == id)
            return &d;
    return nullptr;
}

void TDependentes::Excluir(int id)
{
    for (std::size_t i = 0; i < FItens.size(); ++i)
        if (FItens[i].Id == id) {
            FItens.erase(FItens.begin() + static_cast<std::ptrdiff_t>(i));
            // Stops right after the erase, which shifts the later entries down and leaves any
            // further one with the same id in place.
            return;
        }
}

TDependente* TDependentes::PesquisarDependentePorCpf(const QString& cpf)
{
    // Compares the text as stored, so a formatted CPF does not match its bare digits, and an empty
    // argument finds the first entry without a CPF.
    for (TDependente& d : FItens)
        if (d.Cpf == cpf)
            return &d;
    return nullptr;
}

TDependente* TDependentes::PesquisarDependentePorNome(const QString& nome)
{
    for (TDependente& d : FItens)
        if (d.Nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

int TDependentes::PesquisarIDDependentePorNome(const QString& nome) const
{
    for (const TDependente& d : FItens)
        if (d.Nome.compare(nome, Qt::CaseInsensitive) == 0)
            return d.Id;
    // An entry made by Add alone also has id 0, so 0 does not prove that the name is absent.
    return 0;
}

int TDependentes::PesquisarIDDependentePorCPF(const QString& cpf) const
{
    for (const TDependente& d : FItens)
        if (d.Cpf.compare(cpf, Qt::CaseInsensitive) == 0)
            return d.Id;
    return 0;
}

QString TDependentes::PesquisarNomeDependentePorCPF(const QString& cpf) const
{
    for (const TDependente& d : FItens)
        if (d.Cpf.compare(cpf, Qt::CaseInsensitive) == 0)
            return d.Nome;
    // A person found with an empty name gives the same result as no person found.
    return {};
}

void TDependentes::CarregarDados(const pugi::xml_node& dependentes)
{
    for (pugi::xml_node no = dependentes.first_child(); no; no = no.next_sibling()) {
        // Skips comments and text between the elements. The element's name is not checked, so each
        // child element becomes an entry.
        if (no.type() != pugi::node_element)
            continue;
        TDependente& d = Add();
        d.Nome = Atributo(no, "nome");
        d.DataNascimento = Atributo(no, "dataNascimento");
        d.SaidaPaisMesmaData = Atributo(no, "indSaidaPaisMesmaData");
        d.Cpf = Atributo(no, "cpfDependente");
        d.Id = AtributoInteiro(no, "id", -1);
        d.Codigo = Atributo(no, "codigo");
        // Only the exact text "true" marks an alimony beneficiary; anything else, "True" included,
        // gives a dependant. RetornarXml writes the matching form.
        d.Alimentado = Atributo(no, "alimentado") == QStringLiteral("true");
    }
}

QString TDependentes::RetornarXml() const
{
    TEscritorXml x;
    x.Abrir("dependentes");
    x.FecharAbertura();
    for (const TDependente& d : FItens) {
        x.Abrir("item");
        x.Atributo("id", QString::number(d.Id));
        x.Atributo("codigo", d.Codigo);
        x.Atributo("cpfDependente", d.Cpf);
        x.Atributo("dataNascimento", d.DataNascimento);
        x.Atributo("indSaidaPaisMesmaData", d.SaidaPaisMesmaData);
        x.Atributo("alimentado", d.Alimentado ? QStringLiteral("true") : QStringLiteral("false"));
        x.Atributo("nome", d.Nome);
        x.FecharVazio();
    }
    x.Fechar("dependentes");
    // The writer is asked once, at the end, so one failed value discards the whole text rather
    // than leaving a partial element.
    return x.Ok() ? QString::fromStdString(x.Texto()) : QString();
}

std::unique_ptr<TModeloGrade> TDependentes::ModeloGrade() const
{
    QList<QStringList> linhas;
    // The cells follow the order of the column titles below; a new column has to be added in both
    // places.
    for (const TDependente& d : FItens)
        linhas.append(
            {QString::number(d.Id), d.Codigo, d.Nome, d.DataNascimento, d.Cpf,
             d.Alimentado ? QStringLiteral("Alimentando") : QStringLiteral("Dependente")});
    return std::make_unique<TModeloGrade>(
        QStringList{QStringLiteral("Item"), QStringLiteral("Cód."), QStringLiteral("Nome"),
                    QStringLiteral("Nascimento"), QStringLiteral("CPF"), QStringLiteral("Tipo")},
        linhas);
}

QStringList TDependentes::TextosCombo() const
{
    QStringList r;
    // The id is filled in first, then name and suffix in a single arg call, so a "%3" inside a
    // name is not taken for a placeholder.
    for (const TDependente& d : FItens)
        r.append(QStringLiteral("%1-%2%3")
                     .arg(d.Id, 2, 10, QChar(u'0'))
                     .arg(d.Nome, d.Alimentado ? QStringLiteral(" (Alimentando)") : QString()));
    return r;
}

int TDependentes::IdDoTextoCombo(const QString& texto)
{
    // Cuts at the first hyphen, so hyphens in the name do no harm: "07-Ana-Maria" gives "07", read
    // in base 10 as 7. Without a hyphen the whole text must be a number.
    const qsizetype hifen = texto.indexOf(u'-');
    bool ok = false;
    const int id = (hifen < 0 ? texto : texto.left(hifen)).trimmed().toInt(&ok);
    return ok ? id : 0;
}

int TConsolidadoDependentes::ObterId() const
{
    int maior = 0;
    for (const TValorDependente& v : FItens)
        maior = std::max(maior, v.Id);
    return maior + 1;
}

// Appends without looking for an existing entry and adds no amounts together; a caller that wants
// one entry per person has to search first.
TValorDependente& TConsolidadoDependentes::AddValorDependente(const QString& cpf,
                                                              const QString& nome, Valor valor)
{
    TValorDependente v;
    v.Id = ObterId();
    v.Cpf = cpf;
    v.NomeDependente = nome;
    v.ValorInstrucao = valor;
    FItens.push_back(v);
    return FItens.back();
}

TValorDependente* TConsolidadoDependentes::PesquisarDependentePorNome(const QString& nome)
{
    for (TValorDependente& v : FItens)
        if (v.NomeDependente == nome)
            return &v;
    return nullptr;
}

TValorDependente* TConsolidadoDependentes::PesquisarDependentePorCpf(const QString& cpf)
{
    for (TValorDependente& v : FItens)
        if (v.Cpf == cpf)
            return &v;
    return nullptr;
}

TValorDependente* TConsolidadoDependentes::PesquisarDependentePorID(int id)
{
    for (TValorDependente& v : FItens)
        if (v.Id == id)
            return &v;
    return nullptr;
}

void TConsolidadoDependentes::Excluir(int id)
{
    for (std::size_t i = 0; i < FItens.size(); ++i)
        if (FItens[i].Id == id) {
            FItens.erase(FItens.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void TConsolidadoDependentes::CarregarDados(const pugi::xml_node& consolidado)
{
    for (pugi::xml_node no = consolidado.first_child(); no; no = no.next_sibling()) {
        if (no.type() != pugi::node_element)
            continue;
        // NomeDependente is not part of the XML, so it stays empty here and loaded entries are
        // found by CPF or id.
        TValorDependente v;
        v.Id = AtributoInteiro(no, "id", -1);
        v.Cpf = Atributo(no, "cpfDependente");
        v.ValorInstrucao = LerGeral(Atributo(no, "valorInstrucao"));
        FItens.push_back(v);
    }
}

QString TConsolidadoDependentes::RetornarXml() const
{
    TEscritorXml x;
    x.Abrir("consolidadoDependentes");
    x.FecharAbertura();
    for (const TValorDependente& v : FItens) {
        x.Abrir("item");
        x.Atributo("id", QString::number(v.Id));
        x.Atributo("cpfDependente", v.Cpf);
        x.Atributo("valorInstrucao", TextoGeral(v.ValorInstrucao));
        x.FecharVazio();
    }
    x.Fechar("consolidadoDependentes");
    return x.Ok() ? QString::fromStdString(x.Texto()) : QString();
}

}   // namespace simulacao
