#pragma once
// Paths of the tax program's files and of our own, resolved whatever their letter case on disk.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Joins path pieces with "/", ignoring empty pieces and doubled separators.
QString JuntarCaminho(const QStringList& partes);

// Returns the path of an existing file or folder whose name matches `caminho` ignoring letter
// case, component by component ("Dados"/"dados", ".PDF"/".pdf"). An exact match wins over a
// case-insensitive one. When some component does not exist, the components found so far are
// kept and the rest is appended as given, so the result is still usable for creating it.
QString ResolverCaminho(const QString& caminho);

// The entry `nome` of `pasta`, a folder whose path is already as on disk: the same answer as
// ResolverCaminho(pasta + "/" + nome) at the cost of one look at `nome` and, only when it is not
// there as given, one listing of `pasta`.
QString ResolverNaPasta(const QString& pasta, const QString& nome);

// A span of work on the calling thread in which ResolverNaPasta lists each folder at most once:
// the names of a folder it had to list are kept and answer every later question about that
// folder, by the same rules, without another look at the disk (a file added to a folder already
// listed is seen by the next span). Spans nest: the outermost one's listings serve until it
// ends.
class TListagensGuardadas
{
public:
    TListagensGuardadas();
    ~TListagensGuardadas();
    TListagensGuardadas(const TListagensGuardadas&) = delete;
    TListagensGuardadas& operator=(const TListagensGuardadas&) = delete;

    struct TDados;   // what the outermost span keeps (in CaminhoArquivo.cpp)

private:
    std::unique_ptr<TDados> FDados;
};

// True when ResolverCaminho(caminho) names something that exists.
bool CaminhoExiste(const QString& caminho);

// Finds, in `pasta`, the entries whose names match a Windows wildcard pattern ("????", "*.xml")
// ignoring letter case; names only, sorted.
QStringList ListarComCuringa(const QString& pasta, const QString& curinga);

// True when the folder exists, can be listed and holds nothing but "." and ".." (hidden entries
// count); false for a folder with anything in it, a missing one or one that cannot be listed.
bool DirectoryIsEmpty(const QString& pasta);

// Every name in the folder (files and folders, hidden ones too, without "." and ".."), sorted;
// empty when the folder cannot be read. Reported to TObservadorLeituras.
QStringList ListarPasta(const QString& pasta);

// What tests watch of the reads that cost a pass over a folder: a service of the program's
// services object. Each listing of a folder (ListarPasta, and so every path resolved whatever
// its letter case that is not found as given) and each read of the tax program's declaration
// index is reported.
struct TObservadorLeituras
{
    std::function<void(const QString& pasta)> AoListarPasta;
    std::function<void(const QString& arquivo)> AoLerIndice;
};
// Reports the read of an index file to the observer, when one is installed.
void AvisarLeituraIndice(const QString& arquivo);
