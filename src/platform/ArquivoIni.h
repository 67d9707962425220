#pragma once
// Reader and writer of Windows profile INI files that other programs share with us
// (FiscorCFG.ini). Sections, keys, comments, blank lines, order, spelling and line endings are
// kept exactly as found; only the values that are written change.

#include "GravacaoSegura.h"
#include "Resultado.h"

#include <QString>
#include <QStringList>

#include <vector>

class TArquivoIni
{
public:
    TArquivoIni() = default;

    // Loads `arquivo`. An absent file is an empty document; an unreadable one fails with its
    // cause. Text is UTF-8 when valid, otherwise Windows-1252.
    ResultadoSimples Carregar(const QString& arquivo);

    // Parses the given content (tests and callers that read the bytes themselves).
    void CarregarTexto(const QString& conteudo);

    // Section and key names compare ignoring letter case, as Windows does.
    QString Ler(const QString& secao, const QString& chave, const QString& padrao = {}) const;
    bool ExisteChave(const QString& secao, const QString& chave) const;
    bool ExisteSecao(const QString& secao) const;
    QStringList Secoes() const;
    QStringList Chaves(const QString& secao) const;

    // Sets a value: an existing key keeps its place and spelling; a new key goes after the last
    // entry of its section; a new section goes at the end of the file.
    void Gravar(const QString& secao, const QString& chave, const QString& valor);
    void ApagarChave(const QString& secao, const QString& chave);
    void ApagarSecao(const QString& secao);

    // The document as text, byte for byte as read except for the changes made.
    QString Texto() const;

    // Writes the document atomically (temporary file beside it, then rename), in the encoding it
    // was read with (Windows-1252 for a new file); `acesso` as GravarArquivoAtomico takes it.
    ResultadoSimples Salvar(const QString& arquivo, AcessoArquivo acesso = AcessoArquivo::Padrao);

private:
    struct Linha
    {
        QString texto;   // the line as read, without its line ending
        QString secao;   // section the line belongs to (as spelled), empty before the first
        QString chave;   // key when the line is "key=value", empty otherwise
        bool ehSecao = false;
        QString fim;   // the line's own ending as read ("\r\n", "\n" or none at the end)
    };
    int IndiceChave(const QString& secao, const QString& chave) const;
    int IndiceSecao(const QString& secao) const;
    void Inserir(int posicao, Linha linha);
    void Remover(int inicio, int quantidade);

    std::vector<Linha> FLinhas;
    QString FFimDeLinha = QStringLiteral("\r\n");
    bool FFinalComQuebra = true;
    bool FUtf8 = false;
    bool FBom = false;   // UTF-8 file that began with a byte-order mark
};
