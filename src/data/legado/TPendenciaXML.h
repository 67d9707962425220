#pragma once
// The legacy store of the taxpayers' pending items, pendencia.xml in an exercise year's Dados
// folder: open items have no delivery date, late ones are open past their target date.

#include "TLinhaListView.h"

#include <QDate>
#include <QList>
#include <QString>

namespace pugi {
class xml_node;
}

class TPendenciaXML
{
public:
    // Keeps the path and creates the file when it does not exist.
    explicit TPendenciaXML(const QString& v_sArquivo);

    // Adds an item made of the current fields under a new number; that number, empty on failure.
    QString Incluir();
    // Loads item pID into the current fields; true when found (the last of equal numbers wins).
    bool Ler(int pID);
    // Removes item pID; true when the file was rewritten (also when no item matched).
    bool Excluir(int pID);
    // Writes the current fields into every item numbered pID; true when the file was rewritten.
    bool Alterar(int pID);
    // Counts of the taxpayer's items: all, open, late. A taxpayer is matched by its text exactly.
    // Any error gives 0; in the late count so does an open item whose target date does not read.
    int TotalPendencias(const QString& v_sContribuinte);
    int TotalPendenciasAbertas(const QString& v_sContribuinte);
    int TotalPendenciasAtrasadas(const QString& v_sContribuinte);
    // Loads the taxpayer's first item; its number, empty when none.
    QString Pesquisar(const QString& v_sContribuinte);
    // Rows of the taxpayer's items (target date; description, delivery, number); no file made.
    QList<TLinhaListView> CarregarListView(const QString& v_sContribuinte) const;

    // The day the late count compares with; today unless set (tests fix it).
    void DefinirDataAtual(const QDate& data) { FDataAtual = data; }

    QString Arquivo() const { return FArquivo; }
    QString Codigo() const { return FCodigo; }
    void SetCodigo(const QString& v) { FCodigo = v; }
    QString Descricao() const { return FDescricao; }
    void SetDescricao(const QString& v) { FDescricao = v; }
    QString Contribuinte() const { return FContribuinte; }
    void SetContribuinte(const QString& v) { FContribuinte = v; }
    QString DataAlvo() const { return FDataAlvo; }
    void SetDataAlvo(const QString& v) { FDataAlvo = v; }
    QString Entrega() const { return FEntrega; }
    void SetEntrega(const QString& v) { FEntrega = v; }
    QString Observacoes() const { return FObservacoes; }
    void SetObservacoes(const QString& v) { FObservacoes = v; }

private:
    bool CriarXML();
    bool GarantirArquivo();
    void LimparInformacoes();
    // The current fields from an item element; throws when an attribute is absent.
    void LerItem(const pugi::xml_node& p);
    enum class TContagem { Todas, Abertas, Atrasadas };
    int Contar(const QString& contribuinte, TContagem tipo);

    QString FArquivo;
    QString FCodigo;
    QString FDescricao;
    QString FContribuinte;
    QString FDataAlvo;
    QString FEntrega;
    QString FObservacoes;
    QDate FDataAtual;
};
