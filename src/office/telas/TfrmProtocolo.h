#pragma once
// The protocol tool tab: the list of delivery protocols, newest first, with the quick search and
// the buttons to keep the standard descriptions, include, edit, delete, print the list and issue
// the protocol pages.

#include <controls/telas/TfrmMOFormBase.h>
#include <data/TExercicio.h>

#include <functional>

class QDialog;
class QLabel;
class QLineEdit;
class QTableView;
class TModeloProtocolos;
class TMOFlatButton;

class TfrmProtocolo : public TfrmMOFormBase
{
    Q_OBJECT
public:
    explicit TfrmProtocolo(const TExercicio& exercicio, QWidget* parent = nullptr);

    // The number of the protocol of the current row ("" when none).
    QString NumeroAtual() const;
    // The row (as shown) clicked.
    void SelecionarLinha(int linha);

    TMOFlatButton* btnHistoricos = nullptr;
    TMOFlatButton* btnIncluir = nullptr;
    TMOFlatButton* btnEditar = nullptr;
    TMOFlatButton* btnExcluir = nullptr;
    TMOFlatButton* btnImprimir = nullptr;
    TMOFlatButton* btnProtocolo = nullptr;
    QLabel* lblTitulo = nullptr;
    QLineEdit* edtContribuintePesquisa = nullptr;
    QTableView* grdProtocolos = nullptr;
    TModeloProtocolos* FModelo = nullptr;

private:
    TExercicio FExercicio;
    void Carregar();
    // "&Editar" and "E&xcluir" only while a listed protocol is the current row.
    void AtualizarBotoesLinha();
    void Pesquisar(const QString& texto);
    void btnIncluirClick();
    void btnEditarClick();
    void btnExcluirClick();
    void btnImprimirClick();

    int FColunaPesquisa = -1;
};
