#pragma once
// The transfer of the previous year's values into the current declarations of the tax program,
// for many taxpayers at once: the assets' values on 31/12 of the year before into the assets
// still at "0,00", or the previous declaration's payments or donations appended without their
// paid amounts. Each declaration is rewritten with its old bytes kept first; the first failure
// stops the run with the taxpayer's CPF and leaves that file untouched.

#include <declaration/arquivos/TReescritaDeclaracao.h>
#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

#include <functional>

class IProgresso;

enum class ETransferencia
{
    Bens,
    Pagamentos,
    Doacoes,
};

struct TResultadoTransferencia
{
    int Processados = 0;
    // Integrity steps that failed (the run went on): their messages.
    QStringList FalhasIntegridade;
    bool Cancelado = false;
};

class TTransferenciaValores
{
public:
    // Finds a taxpayer's declaration of an exercise ("" when none): BuscaDiretorioXML.
    using TLocalizar = std::function<QString(const QString& ano, const QString& cpf)>;

    // `pastaCopias`: where the old bytes go (DIR_P/Transferencias by default).
    explicit TTransferenciaValores(QString pastaCopias = QString(),
                                   TReescritaDeclaracao::TIntegridade integridade = {},
                                   TLocalizar localizar = {});

    // The question asked before the assets transfer (lines separated by CR).
    static QString PerguntaBens();
    static QString PerguntaPagamentos();
    static QString PerguntaDoacoes();
    static QString MensagemFim(ETransferencia tipo);
    // The message shown when the previous exercise's tax program is missing.
    static QString MensagemSemProgramaAnterior();

    // Runs the transfer over the CPFs in order (those not of 11 digits are skipped). A failure:
    // "Não foi possível transferir os valores de <CPF>: <causa>".
    Resultado<TResultadoTransferencia> Executar(ETransferencia tipo, const QStringList& cpfs,
                                                IProgresso& progresso) const;

    // The assets of one declaration: answers how many assets took their previous value.
    Resultado<int> GravaDeclaracao(const QString& cpf, QStringList& falhasIntegridade) const;
    // Payments ("pagamentos") or donations ("doacoes") of one taxpayer; nothing when either
    // declaration is missing. Answers whether the current declaration was written.
    Resultado<bool> TansfereDados(const QString& anterior, const QString& atual,
                                  const QString& cpf, const char* secao,
                                  QStringList& falhasIntegridade) const;

private:
    QString FPastaCopias;
    TReescritaDeclaracao::TIntegridade FIntegridade;
    TLocalizar FLocalizar;
};
