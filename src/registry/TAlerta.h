#pragma once
// An alert shown to the office (table Alerta of the yearly database): title, summary,
// description, date and time, origin and read status.

#include <platform/Resultado.h>

#include <data/TExercicio.h>
#include <data/legado/TLinhaListView.h>

#include <QList>
#include <QString>

class TAlerta
{
public:
    // On the exercise `exercicio`: its registry connection and yearly database.
    explicit TAlerta(const TExercicio& exercicio);
    // The exercise given.
    TExercicio Exercicio() const { return FExercicio; }
    void LimparInformacoes();

    // The origin's number as stored (0 "Pendências", 1 "Agenda", 2 "Atualização"), the name
    // matched without accents or case; -1 for anything else.
    static int NumeroOrigem(const QString& origem);
    // The accented name of a stored number; "" outside 0 to 2.
    static QString NomeOrigem(int numero);

    // Inserts an alert from the fields (an empty date stores 30/12/1899): its id.
    Resultado<QString> Incluir();
    Resultado<bool> Ler(qint64 pID);
    ResultadoSimples Alterar(qint64 pID);
    ResultadoSimples Excluir(qint64 pID);
    Resultado<int> TotalAlertas();
    Resultado<int> TotalNovosAlertas();
    void NovoAlertaLido() {}
    // Rows: caption the id; date-time, title, "Não lido"/"Lido", origin.
    Resultado<QList<TLinhaListView>> CarregarListView();
    // The first alert of that origin on that day (dd/mm/yyyy): its id, "" when none or on error.
    QString PesquisarAlerta(const QString& v_sOrigem, const QString& v_sData);

    QString FId;
    QString FTitulo;
    QString FResumo;
    QString FDescricao;
    QString FData;   // dd/mm/yyyy
    QString FHora;   // hh:nn:ss
    QString FOrigem;
    int FIdOrigem = 0;
    QString FStatus;   // "0" not read

private:
    TExercicio FExercicio;
    void Carregar(const class QSqlQuery& q);
};
