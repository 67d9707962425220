#pragma once
// The records of unifications and separations in the yearly database (tables Unificacao and
// SeparacaoDependente). TSimulacao holds one unification row and lists both kinds; TSeparacao
// holds one separation row with its dependants. Every write runs in a transaction of its own
// with bound values; registry ids come from the registry (0 when it does not hold the CPF).
// Dates travel as "dd/mm/yyyy" and are stored as "yyyy-mm-dd"; times as "hh:mm:ss".

#include <data/TExercicio.h>
#include <platform/Resultado.h>
#include <registry/IRegistrosSimulacao.h>

#include <QList>
#include <QString>

#include <memory>

namespace simulacao {
class TModeloGrade;
}

// The unification and separation flags of a taxpayer's simulations, for the fee screens.
struct TRecFaturamentoSimulacao
{
    int Unificacao = 0;
    int Separacao = 0;
};

class TSimulacao
{
public:
    explicit TSimulacao(const TExercicio& exercicio) : FExercicio(exercicio) {}

    // Every field empty, but FUnificada and FDesfeita "N", FQtdeDependente "0", FCodigoDep "11".
    void LimparInformacoes();

    // A new unification row from the fields: its id (also in FUnificacaoID); "0" on any failure
    // (rolled back and logged).
    QString Incluir();
    // Reads the row; false (fields untouched) when there is none.
    Resultado<bool> Ler(qint64 id);
    // Rewrites the row's 17 columns from the fields (Tipo and QtdeDependente stay). False when
    // the write failed or no row has the id.
    bool Alterar(qint64 id);
    ResultadoSimples Excluir(qint64 id);
    Resultado<int> Count();
    // The CPF of the only dependant of FUnificacaoID's separation; empty unless there is one.
    Resultado<QString> getCpfUmDependente();
    // The first row naming the CPF as A or B, read into the fields; "0" when none.
    Resultado<QString> PesquisaCpf(const QString& cpf);
    // Clears the fields, then reads the first officialized row whose A is the CPF; 0 when none.
    Resultado<qint64> PesquisaCpfUnificado(const QString& cpf);
    Resultado<TRecFaturamentoSimulacao> PesquisaFaturamentoSimulacao(const QString& cpf);

    // The rows of a kind ("U", "S") for a grid: Código, Contribuinte Principal, second column,
    // Data, Hora, flag column.
    Resultado<std::shared_ptr<simulacao::TModeloGrade>> CarregaGrid(const QString& tipo);
    // The rows of both kinds for a list: id, A, B, date, time, "S"/"N".
    Resultado<std::shared_ptr<simulacao::TModeloGrade>> CarregarListView();
    // The listing "RELAÇÃO DE SIMULAÇÕES" of every row: to the default printer, or to
    // `pdfSemImpressora` where none exists. Gives the PDF written (empty when printed).
    Resultado<QString> ImprimirRelacaoSimulacoes(const QString& pdfSemImpressora);

    // The exercise whose yearly database holds the rows.
    TExercicio FExercicio;
    QString FUnificacaoID;
    QString FContribACpf, FContribANome, FContribAId;
    QString FContribBCpf, FContribBNome, FContribBId;
    QString FData, FHora;
    QString FUnificada = QStringLiteral("N");
    QString FContribUCpf, FContribUNome, FContribUId;
    QString FUnificacaoData, FUnificacaoHora;
    QString FDesfeita = QStringLiteral("N");
    QString FDesfeitaEm;
    QString FCodigoDep = QStringLiteral("11");
    QString FTipo;
    QString FQtdeDependente = QStringLiteral("0");
};

class TSeparacao
{
public:
    explicit TSeparacao(const TExercicio& exercicio) : FExercicio(exercicio) {}
    void Inicializar();

    // A new separation row ("S") from the fields: its id, also in FUnificacaoId; 0 on failure.
    int IncluirSeparacao();
    // The dependants of FUnificacaoId, all in one transaction: a failing row writes none.
    ResultadoSimples IncluirSeparacaoDependente(const QList<TSeparacaoDependente>& lista);
    static int getContribuinteId(const TExercicio& exercicio, const QString& cpf);
    // The first separation of that holder; false when none.
    Resultado<bool> LerSeparacao(const QString& cpfA);
    // The row of that id, whatever its kind.
    Resultado<bool> LerSeparacao(int id);
    Resultado<QList<TSeparacaoDependente>> getSeparacaoDependente(int id);
    Resultado<int> getQtdeDependente();
    bool getSeparacaoSimulada(const QString& cpf);
    // Unificada 1 with today's date and time on FUnificacaoId; false when not written.
    bool AtualizarOficializacao();
    // Unificada 0, no officialization date or time.
    bool AtualizarDesfazer();
    bool DeletarSeparacaoDependente();
    // The dependants and the row in one transaction, then the registry's model back to
    // complete; false when it has no dependants or the rows were not deleted (a failure of the
    // registry's update is logged and ignored).
    bool DeletarSeparacao();
    // The same with the cause of a failure (logged).
    ResultadoSimples ExcluirComDependentes();

    // The exercise whose yearly database holds the rows.
    TExercicio FExercicio;
    int FUnificacaoId = 0;
    int FContribuinteId = 0;
    QString FCpfA, FNomeA, FCpfB, FNomeB, FData, FHora;
    QString FUnificada = QStringLiteral("N");
    QString FDesfeita = QStringLiteral("N");
    QString FTipo;
    int FQtdeDependente = 0;
};

// "dd/mm/yyyy" (a time after it is dropped) as "yyyy-mm-dd"; NULL when empty.
QVariant DataSimulacaoParaBanco(const QString& dma);
// A stored date (text or number) as "dd/mm/yyyy"; empty for none or 30/12/1899.
QString DataSimulacaoDoBanco(const QVariant& valor);
