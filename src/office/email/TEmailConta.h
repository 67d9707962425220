#pragma once
// An e-mail account of the office kept as one small enciphered file, "<Nome>.dat" in the year's
// Email folder: one setting per line, each line enciphered on its own with the account file key.

#include <platform/Resultado.h>

#include <QByteArray>
#include <QString>

class TExercicio;

// What both server records hold.
struct TServidor
{
    QString Servidor;
    QString Usuario;
    QString Senha;
    QString Porta;
    bool SSLAtivo = false;
    bool TLSAtivo = false;
    bool RequerAutenticacao = false;
    bool UsarSPA = false;
    bool LembrarSenha = false;
};

struct TServidorPOP : TServidor
{
    bool Conectado = false;
};

struct TServidorSMTP : TServidor
{
    bool Conectado = false;
    bool RequerLoginPOP3 = false;
    // The user allowed logging in over a connection without encryption (stored as an extra
    // line only when on, so older readers and files stay as they were).
    bool AutenticacaoSemCriptografia = false;
};

class TEmailConta
{
public:
    QString Nome;
    QString Endereco;
    TServidorPOP ServidorPOP;
    TServidorSMTP ServidorSMTP;
    bool LembrarSenha = false;
    bool UsarSPA = false;
    QString ContaNome;
    QString Organizacao;
    QString EmailResposta;
    QString Caminho;   // folder of the account file
    QString SenhaArquivo;
    QString Provedor;

    // Caminho/Nome.dat.
    QString Arquivo() const;

    // Reads the account file into the fields; fields without a line keep their values.
    ResultadoSimples Ler();
    // Writes the account file whole, readable by its owner only. Refuses, writing nothing, a
    // name that could point elsewhere and any value that would not read back as given.
    ResultadoSimples Gravar() const;

    // The file's bytes for these fields, and the fields such bytes give.
    QByteArray Montar() const;
    void Interpretar(const QByteArray& bytes);

    // The cipher of one line under the account file key (setting SOFTWARE\Tarvel\TvFiscor\Email,
    // value ChaveArquivoConta).
    static QByteArray Cifrar(const QByteArray& linha);
    static QByteArray Decifrar(const QByteArray& linha);
    static QString Chave();

    // True for a name fit for a file of the Email folder.
    static bool NomeValido(const QString& nome);

    // The sender name of the office's e-mails: the first account file of the exercise's Email
    // folder (sorted without regard to case) less ".dat", else the office's name.
    static QString PrimeiraConta(const TExercicio& exercicio);
};
