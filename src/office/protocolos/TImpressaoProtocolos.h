#pragma once
// Protocol printing: one A4 page per protocol holding the same protocol twice (the copy that
// stays and the copy that comes back signed), one file per protocol in the taxpayer's PDF folder
// and the combined file of the run, for a range of numbers or of save dates.

#include "TProtocolo.h"

#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QDate>
#include <QStringList>

#include <functional>

class QPainter;

// What a run wrote.
struct TResultadoImpressao
{
    QStringList Arquivos;       // one per protocol, in order
    QString Combinado;          // the combined file
    bool SemEndereco = false;   // some page went without the taxpayer's address
};

class TImpressaoProtocolos
{
public:
    // The taxpayer's two address lines for a CPF ({"", ""} when unknown).
    using FonteEndereco = std::function<QStringList(const QString& cpf)>;
    // Read from the taxpayer's declaration of the exercise in the tax program's folders.
    static QStringList EnderecoDaDeclaracao(const TExercicio& exercicio, const QString& cpf);

    // A run on the exercise's declarations and PDF folders.
    explicit TImpressaoProtocolos(const TExercicio& exercicio) : FExercicio(exercicio) {}

    // The issuer's three lines (name; address; district - CEP - municipality - state).
    QStringList Emitente;
    // Where the taxpayers' addresses come from; empty: EnderecoDaDeclaracao.
    FonteEndereco Endereco;

    // Protocols numbered from `inicio` to `fim` (digits, as typed), not deleted.
    Resultado<TResultadoImpressao> PDFNumero(const QString& inicio, const QString& fim);
    // Protocols saved from `inicio` 00:00:00 to `fim` 23:59:59, not deleted.
    Resultado<TResultadoImpressao> PDFData(const QDate& inicio, const QDate& fim);

    // The question asked when a page went without address, and the closing message.
    static QString PerguntaEndereco();
    static QString MensagemConcluida(const TResultadoImpressao& r);
    // The message of a run that wrote no page (every protocol selected failed to read).
    static QString MensagemNadaGerado();
    // The file that the closing message names and that is opened.
    static QString ArquivoParaAbrir(const TResultadoImpressao& r);

    // Draws one protocol page (A4 in points) with both copies.
    void DesenharPagina(QPainter& p, const STR_PTC& ptc, const QStringList& endereco) const;

private:
    TExercicio FExercicio;
    struct Selecionado
    {
        QString numero;
        QString cpf;
        QDate data;
    };
    Resultado<TResultadoImpressao>
    Executar(const QList<Selecionado>& lista,
             const std::function<QString(const Selecionado&, int)>& nomeArquivo,
             const QString& criador);
};
