#pragma once
// The e-CAC portal as the 2019 program reads it: its addresses (hosts from the machine settings,
// fixed paths), the texts the search waits for, the certificate login script, the rows of
// declarations that the IRPF statement page offers for download and the names the downloaded
// files are kept under.

#include <platform/Resultado.h>

#include <QList>
#include <QString>

struct TDeclaracaoEcac
{
    QString Exercicio;   // four digits
    QString AnoBase;     // exercise minus one
    QString Link;        // the download address
};

class TExtratoEcac
{
public:
    static const QString CHAVE_ENDERECOS;   // SOFTWARE\Tarvel\TvFiscor\Enderecos
    static const QString CAMINHO_LOGIN;
    static const QString CAMINHO_EXTRATO;
    static const QString CAMINHO_DOWNLOAD;   // without the final "=" and year
    static const QString TEXTO_GRUPO;
    static const QString TEXTO_SERVICOS;
    static const QString TEXTO_DECLARACOES;
    static const QString SEM_ENDERECO;   // "Endereço não configurado neste computador."

    // The host of a setting ("ECAC", "ECACServicos", "RFBRestituicao") without a final "/";
    // "" when unset.
    static QString Host(const QString& nome);

    // The login, statement and download addresses on the configured hosts; failure with
    // SEM_ENDERECO when a host is unset.
    static Resultado<QString> EnderecoLogin();
    static Resultado<QString> EnderecoExtrato();
    static Resultado<QString> PrefixoDownload();

    // The rows of the statement page's HTML: every line that, trimmed, holds the prefix. The
    // exercise is the four digits after the prefix and "=", else the four characters from the
    // 132nd of the trimmed line; neither numeric fails the whole reading.
    static Resultado<QList<TDeclaracaoEcac>> LerDeclaracoes(const QString& html,
                                                            const QString& prefixo);

    // The folder of a taxpayer's downloads: <DIR_P>/Downloads/eCAC/<cpf>/.
    static QString PastaDownloads(const QString& pastaDados, const QString& cpf);
    // The name a download is kept under: the suggested name without folders, every character
    // other than letters, digits, "-", "_" and "." made "_"; "<cpf>-<exercício>.DEC" unless it
    // then ends with ".DEC" (any case).
    static QString NomeArquivo(const QString& sugerido, const QString& cpf,
                               const QString& exercicio);
};
