#pragma once
// Delivery protocols: the office's numbered receipt for documents handed to a taxpayer, kept in
// the tables Protocolo and ProtocoloItem (insert, read, change, delete mark, count, list).

#include <data/TExercicio.h>

#include <platform/Resultado.h>

#include <QList>
#include <QSqlDatabase>
#include <QString>

// One item, every field as text.
struct STR_IPTC
{
    QString numero;      // position 1 to n
    QString protocolo;   // owning protocol (read only)
    QString historico;   // standard description code
    QString descricao;
    QString vencimento;    // dd/mm/yyyy or empty
    QString competencia;   // MM/yyyy or empty
    QString valor;         // in: "1234.56" or "1234,56"; out: "1234,56"; empty is 0
};

// One protocol, every field as text.
struct STR_PTC
{
    QString numero;
    QString data;   // dd/mm/yyyy of the last save
    QString hora;   // hh:mm:ss of the last save
    QString de;     // issuer, not stored
    QString para;
    QString contribuinteid;
    QString cpf;
    QString assunto;
    QString observacao;
    QString dataentrega;   // dd/mm/yyyy or empty
    QString entreguepara;
    QString totalitens;
    QList<STR_IPTC> itens;
};

// One protocol as the list shows it.
struct TLinhaProtocolo
{
    QString Numero;
    QString Data;
    QString Hora;
    QString Cpf;
    QString Contribuinte;   // the addressee
    QString Entregue;       // delivery date, empty while not delivered
};

class TProtocolo
{
public:
    // A protocol of the registry of that exercise.
    explicit TProtocolo(const TExercicio& exercicio);

    STR_PTC PTC;

    // Inserts PTC as a new protocol with its items; the new number.
    Resultado<QString> AdicionarPtc();
    // Reads that protocol and its items into PTC.
    ResultadoSimples LePtc(const QString& numero);
    // Rewrites that protocol from PTC, replacing its items.
    ResultadoSimples AlterarPtc(const QString& numero);
    ResultadoSimples ExcluirItens(const QString& numero);
    // Marks the protocol deleted (moment and login); its rows stay. A number that marks nothing
    // (none, unknown or already deleted) is a failure that says so.
    ResultadoSimples DeletarPtc(const QString& numero);
    // Protocols not deleted.
    static Resultado<int> TotalPtc(const TExercicio& exercicio);
    // The protocols not deleted whose taxpayer is registered, newest first; in the 2019 program
    // only those whose taxpayer has a declaration of the exercise.
    static Resultado<QList<TLinhaProtocolo>> Listar(const TExercicio& exercicio);
    // Whether the tax program of the exercise (of the previous one without `anoAtual`) holds
    // aplicacao/Dados/<cpf>/<cpf>.xml.
    static bool ExisteDeclaracao(const TExercicio& exercicio, const QString& cpf, bool anoAtual);

private:
    TExercicio FExercicio;

    ResultadoSimples Verificar(const QSqlDatabase& banco) const;
    ResultadoSimples GravarItens(const QSqlDatabase& banco, qint64 numero) const;
};
