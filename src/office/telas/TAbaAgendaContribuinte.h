#pragma once
// The taxpayer workspace's agenda tab: the appointments of the workspace's taxpayer (or the
// office's, for a period), inserted, edited and deleted with the taxpayer and responsible
// clash checks, printed to PDF and exported to an iCalendar file.

#include "CamposCompromisso.h"

#include <data/TExercicio.h>
#include <office/agenda/TCompromisso.h>

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimeEdit;
class TModeloCompromissos;

class TAbaAgendaContribuinte : public QWidget
{
    Q_OBJECT
public:
    // `numero`: the workspace's slot (1 is the spouse's, which records its own print too).
    TAbaAgendaContribuinte(const TExercicio& exercicio, const QString& cpf, int numero,
                           QWidget* pai = nullptr);

    // Batch runs: the print goes there, silently.
    QString sDiretorioSalvar;

    // Prepares the tab: the taxpayer's id, the combo, the list of his appointments.
    void CarregarCompromissos();
    int AtualizarContribuinteAgenda();
    void CarregarDadosAgenda();
    void AtualizarDadosAgenda();
    void LimparCamposAgenda();
    void HabilitarCamposAgenda(bool habilitar);
    void AgendaEnableButtons();

    void BtnAgendaInserirClick();
    void btnAgendaEditarClick();
    void btnAgendaSalvarClick();
    void btnAgendaCancelarClick();
    void btnAgendaExcluirClick();
    void btnAgendaImprimirClick();
    void btnAgendaExportarClick();
    // 1 today, 7 the next seven days, 30 the month, 0 every appointment; of every taxpayer.
    void ListarPeriodo(int dias);
    void edHoraInicioChange();
    // False (with the warning) when the end is not after the start.
    bool edHoraTerminoExit();

    TModeloCompromissos* Modelo() const { return FModelo; }
    const TCompromisso& Compromisso() const { return Fcompromisso; }

    QDateEdit* edData = nullptr;
    QTimeEdit* edHoraInicio = nullptr;
    QTimeEdit* edHoraTermino = nullptr;
    QComboBox* cbxContribuinte = nullptr;
    QLineEdit* edResponsavel = nullptr;
    QLineEdit* edTelefone = nullptr;
    QLineEdit* edLocal = nullptr;
    QPlainTextEdit* memObservAgenda = nullptr;
    QTableView* grdCompromisso = nullptr;
    QLabel* lblTitulo = nullptr;
    QPushButton* imgDia = nullptr;
    QPushButton* img7Dias = nullptr;
    QPushButton* imgMes = nullptr;
    QPushButton* imgAll = nullptr;
    QPushButton* BtnAgendaInserir = nullptr;
    QPushButton* btnAgendaEditar = nullptr;
    QPushButton* btnAgendaExcluir = nullptr;
    QPushButton* btnAgendaImprimir = nullptr;
    QPushButton* btnAgendaExportar = nullptr;
    QPushButton* BtnAgendaSalvar = nullptr;
    QPushButton* btnAgendaCancelar = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    TExercicio FExercicio;
    int Listar(EFiltroAgenda filtro, const QString& contribId);
    int LinhaSelecionada() const;
    void SelecionarContribuinte(const QString& cpf);
    QString CpfDoCombo() const;
    void DefinirTitulo(int n);

    QString FCPF;
    int FNumero = 0;
    QString FContribID;
    TCompromisso Fcompromisso;
    TCamposCompromisso FCampos;
    TModeloCompromissos* FModelo = nullptr;
};
