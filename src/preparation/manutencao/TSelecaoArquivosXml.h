#pragma once
// The choice of the shared declarations the sharing sync program may copy over the local ones:
// the shared folder's list of declarations compared with the local copies (the shared one newer
// at whole seconds), and the leave-out list ListaXML.txt the sync program reads.

#include <platform/Resultado.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TExercicio;

struct TArquivoCompartilhado
{
    QString Nome;
    QString Cpf;
    QString DataAlteracao;   // the local file's time, dd/MM/yyyy hh:mm:ss
    QString Arquivo;         // the local file
};

class TSelecaoArquivosXml
{
public:
    // The taxpayer's name by CPF ("" when not registered).
    using TNome = std::function<QString(const QString& cpf)>;

    // <shared folder>/ListaArquivosServidor.txt.
    static QString ArquivoListaServidor(const QString& pastaServidor);
    // <the exercise's folder>/Dados/ListaXML.txt.
    static QString ArquivoListaXml(const TExercicio& exercicio);
    // <pasta>/<cpf>/<cpf>-0000000000.xml.
    static QString ArquivoDeclaracao(const QString& pasta, const QString& cpf);

    // The CPFs of the server list (Windows-1252), in file order: the first 11 characters of
    // each line; a line whose CPF part holds anything but digits is skipped. An unreadable file
    // gives none.
    static QStringList LerListaServidor(const QString& arquivo);
    // The declarations whose shared copy is newer than the local one, at whole seconds.
    static QList<TArquivoCompartilhado> Comparar(const QStringList& cpfs,
                                                 const QString& pastaServidor,
                                                 const QString& pastaLocal, const TNome& nome);
    // Writes the CPFs, each followed by CR LF (an empty file for none), atomically.
    static ResultadoSimples GravarListaXml(const QStringList& cpfs, const QString& arquivo);
};
