#pragma once
// Paths of the tax program's files and of our own, resolved whatever their letter case on disk.

#include <QString>
#include <QStringList>

// Joins path pieces with "/", ignoring empty pieces and doubled separators.
QString JuntarCaminho(const QStringList& partes);

// Returns the path of an existing file or folder whose name matches `caminho` ignoring letter
// case, component by component ("Dados"/"dados", ".PDF"/".pdf"). An exact match wins over a
// case-insensitive one. When some component does not exist, the components found so far are
// kept and the rest is appended as given, so the result is still usable for creating it.
QString ResolverCaminho(const QString& caminho);

// True when ResolverCaminho(caminho) names something that exists.
bool CaminhoExiste(const QString& caminho);

// Finds, in `pasta`, the entries whose names match a Windows wildcard pattern ("????", "*.xml")
// ignoring letter case; names only, sorted.
QStringList ListarComCuringa(const QString& pasta, const QString& curinga);
