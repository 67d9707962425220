#pragma once
// A temporary install root for one test: FISCOR_ROOT points at a fresh folder and the machine
// settings live in a file inside it (the settings store of the running services); both are
// restored when the object goes away.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class IConfiguracoesMaquina;
class TServicosPrograma;

class TRaizTemporaria
{
public:
    TRaizTemporaria();
    ~TRaizTemporaria();
    TRaizTemporaria(const TRaizTemporaria&) = delete;
    TRaizTemporaria& operator=(const TRaizTemporaria&) = delete;

    QString Caminho() const { return FDir.path(); }
    // Path of a file or folder below the root.
    QString Em(const QString& relativo) const;
    // Creates a folder below the root (with parents) and returns its path.
    QString CriarPasta(const QString& relativo) const;
    // Writes a file below the root (creating folders) and returns its path.
    QString CriarArquivo(const QString& relativo, const QByteArray& conteudo) const;

private:
    QTemporaryDir FDir;
    QByteArray FAnterior;
    bool FTinhaAnterior = false;
    TServicosPrograma* FServicos = nullptr;
    std::shared_ptr<IConfiguracoesMaquina> FConfiguracoesAnteriores;
};
