#pragma once
// The real-estate assets of the taxpayer's declaration, copied into a simulation when it is
// seeded; the property register imports its properties from them.

#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

#include <vector>

namespace simulacao {

struct TItemBem
{
    QString Uf, Pais, Numero, NomePais, Municipio, Logradouro, Complemento, Cidade, Cep, Bairro,
        Codigo, Indice;
    QString ValorExercicioAtual = QStringLiteral("0,00");
    QString ValorExercicioAnterior = QStringLiteral("0,00");
    QString Unidade, Registro, Registrado, NomeMunicipio, NomeCartorio, Matricula;
    QString Discriminacao;
    QString AreaTotal = QStringLiteral("0,0");
    QString OrigemDoRegistro = QStringLiteral("D");   // "D" declaration, "S" register
    int IDTabelaImovel = 0;
};

class TListaBens
{
public:
    int Count() const { return static_cast<int>(FItens.size()); }
    TItemBem& Item(int i) { return FItens.at(static_cast<std::size_t>(i)); }
    const TItemBem& Item(int i) const { return FItens.at(static_cast<std::size_t>(i)); }
    TItemBem& Add();
    void Delete(int indice);

    void CarregarDados(const pugi::xml_node& bens);
    QString RetornarXml() const;

    // Items standing for a property of the register (the value in the grids' money form).
    bool InsereDeImovel(int id, const QString& tipo, const QString& discriminacao,
                        Valor valorAquisicao);
    bool AlteraDeImovel(int id, const QString& tipo, const QString& discriminacao,
                        Valor valorAquisicao);
    bool ExcluiDeImovel(int id);

    QString UltimoIndiceGerado;
    QString TotalExercicioAtual = QStringLiteral("0,00");
    QString TotalExercicioAnterior = QStringLiteral("0,00");

private:
    std::vector<TItemBem> FItens;
};

}   // namespace simulacao
