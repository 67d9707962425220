#pragma once
// The legacy store of the taxpayers' pending items, pendencia.xml in an exercise year's Dados
// folder: open items have no delivery date, late ones are open past their target date.

#include "TArmazemXmlLegado.h"
#include "TLinhaListView.h"

#include <platform/Resultado.h>

#include <QDate>
#include <QList>
#include <QString>

class TPendenciaXML : public TArmazemXmlLegado
{
public:
    // Keeps the path and creates the file when it does not exist (a failure is logged).
    explicit TPendenciaXML(const QString& v_sArquivo);

    // Adds an item made of the current fields under a new number, which it returns. Fails,
    // logged and with the cause, when the file cannot be made, read or written or its counter
    // does not read; the file is then unchanged.
    Resultado<QString> Incluir();
    // Loads item pID into the current fields; true when found (the last of equal numbers
    // wins). An unreadable file is logged and reads as not found.
    bool Ler(int pID);
    // Removes item pID (fine when none matched). Fails as Incluir.
    ResultadoSimples Excluir(int pID);
    // Writes the current fields into every item numbered pID. Fails as Incluir.
    ResultadoSimples Alterar(int pID);
    // Counts of the taxpayer's items: all, open, late. A taxpayer is matched by its text exactly.
    // Any error gives 0 (logged); in the late count so does an open item whose target date does
    // not read.
    int TotalPendencias(const QString& v_sContribuinte);
    int TotalPendenciasAbertas(const QString& v_sContribuinte);
    int TotalPendenciasAtrasadas(const QString& v_sContribuinte);
    // Loads the taxpayer's first item; its number, empty when none.
    QString Pesquisar(const QString& v_sContribuinte);
    // Rows of the taxpayer's items (target date; description, delivery, number); no file made.
    QList<TLinhaListView> CarregarListView(const QString& v_sContribuinte) const;

    // The day the late count compares with; today unless set (tests fix it).
    void DefinirDataAtual(const QDate& data) { FDataAtual = data; }

    QString Codigo() const { return Campo(CODIGO); }
    void DefinirCodigo(const QString& v) { DefinirCampo(CODIGO, v); }
    QString Descricao() const { return Campo(DESCRICAO); }
    void DefinirDescricao(const QString& v) { DefinirCampo(DESCRICAO, v); }
    QString Contribuinte() const { return Campo(CONTRIBUINTE); }
    void DefinirContribuinte(const QString& v) { DefinirCampo(CONTRIBUINTE, v); }
    QString DataAlvo() const { return Campo(DATA_ALVO); }
    void DefinirDataAlvo(const QString& v) { DefinirCampo(DATA_ALVO, v); }
    QString Entrega() const { return Campo(ENTREGA); }
    void DefinirEntrega(const QString& v) { DefinirCampo(ENTREGA, v); }
    QString Observacoes() const { return Campo(OBSERVACOES); }
    void DefinirObservacoes(const QString& v) { DefinirCampo(OBSERVACOES, v); }

private:
    enum
    {
        CODIGO,
        DESCRICAO,
        CONTRIBUINTE,
        DATA_ALVO,
        ENTREGA,
        OBSERVACOES
    };
    static const TDescricaoArmazem& Forma();
    enum class TContagem
    {
        Todas,
        Abertas,
        Atrasadas
    };
    int Contar(const QString& contribuinte, TContagem tipo);

    QDate FDataAtual;
};
