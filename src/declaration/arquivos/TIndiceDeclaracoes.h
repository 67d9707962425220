#pragma once
// The tax program's index of the declarations it holds ("idDeclaracoes.xml" in its data folder):
// which taxpayers one installation holds and where each one's declaration file lies.
//
// The tax program rewrites the index while we run, so every question opens the file afresh.
// The CPF and the receipt number of an entry come from outside and become folder and file names:
// only a CPF of 11 digits (after its punctuation is removed) and a receipt of 10 digits ever
// build a path.

#include <platform/Resultado.h>

#include <QHash>
#include <QString>

#include <vector>

// One child of the index: one declaration, with the attributes that the system reads, as read.
struct TEntradaIndice
{
    QString Cpf;                      // "cpf", normally "111.444.777-35"
    QString Nome;                     // "nome"
    QString NumReciboTransmitido;     // "numReciboTransmitido"; "0000000000" or "" before delivery
    QString TipoDeclaracao;           // "tipoDeclaracao": "0" complete, anything else simplified
    QString DeclaracaoRetificadora;   // "declaracaoRetificadora": "1" rectifying

    // The 11 digits of the CPF when it has exactly 11 once "." and "-" are removed; else "".
    QString CpfDigitos() const;
    // The receipt when it is exactly 10 digits; else "".
    QString Recibo() const;
    // True when the receipt is 10 digits other than "0000000000".
    bool Transmitida() const;
    // "Transmitida" or "Não transmitida".
    QString StatusTransmissao() const;
    // "Completa" for "0", "Simplificada" for anything else.
    QString Modelo() const;
    bool Retificadora() const { return DeclaracaoRetificadora == QStringLiteral("1"); }
};

class TIndiceDeclaracoes
{
public:
    // <program folder>/aplicacao/dados, resolved whatever its letter case on disk.
    static QString PastaDados(const QString& pastaPrograma);
    // <program folder>/aplicacao/dados/idDeclaracoes.xml, resolved likewise.
    static QString CaminhoIndice(const QString& pastaPrograma);

    // Reads the index of the tax program installed in `pastaPrograma`. Fails with a message
    // saying where when the file is missing, unreadable or not XML.
    static Resultado<TIndiceDeclaracoes> Ler(const QString& pastaPrograma);
    // Reads an index file given by its own path (the program folder is then unknown, so
    // ArquivoDeclaracao answers "").
    static Resultado<TIndiceDeclaracoes> LerArquivo(const QString& arquivo);

    // True when the index exists, is XML and its document element has at least one child.
    static bool TemDeclaracoes(const QString& pastaPrograma);

    // Every child of the document element, in file order, as read (hostile entries included).
    const std::vector<TEntradaIndice>& Entradas() const { return FEntradas; }
    // The taxpayers of the index, in file order: the entries whose CPF has 11 digits.
    std::vector<TEntradaIndice> Contribuintes() const;

    // The first entry whose "cpf" equals the given CPF written "ddd.ddd.ddd-dd". The CPF given
    // may be punctuated or not but must have 11 digits; nullptr when not found. An entry stored
    // without punctuation is not found: the tax program always punctuates.
    const TEntradaIndice* Procurar(const QString& cpf) const;
    // The receipt of that entry when it is 10 digits; "" otherwise.
    QString NumeroRecibo(const QString& cpf) const;

    // The taxpayer's declaration file: <dados>/<cpf>/<cpf>-0000000000.xml when it exists; else,
    // when the taxpayer's folder exists, <cpf>-<receipt>.xml of the index entry when that file
    // exists. "" when none exists, when the CPF is not 11 digits or the receipt not 10.
    QString ArquivoDeclaracao(const QString& cpf) const;

    const QString& PastaPrograma() const { return FPastaPrograma; }
    // For an index read by its own path: the program and data folders it belongs to (then
    // ArquivoDeclaracao answers as for Ler).
    void DefinirPastas(const QString& pastaPrograma, const QString& pastaDados)
    {
        FPastaPrograma = pastaPrograma;
        FPastaDados = pastaDados;
    }
    const QString& Arquivo() const { return FArquivo; }

    // "ddd.ddd.ddd-dd" of a CPF with 11 digits (punctuated or not); "" for anything else.
    static QString CpfPontuado(const QString& cpf);
    // The 11 digits of a CPF once "." and "-" are removed (blanks around it are ignored); "" for
    // anything else ("../x", letters, too few or too many digits).
    static QString CpfValido(const QString& cpf);
    // The receipt when exactly 10 digits; "" otherwise.
    static QString ReciboValido(const QString& recibo);

private:
    QString FPastaPrograma;
    QString FPastaDados;   // resolved once, when the index is read
    QString FArquivo;
    std::vector<TEntradaIndice> FEntradas;
    QHash<QString, int> FPorCpf;   // "cpf" as written, to the first entry that carries it
};
