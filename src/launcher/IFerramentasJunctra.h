#pragma once
// The maker's local integration library (the Junctra local tools, a COM library of Windows):
// the four operations the launcher uses to keep the office's customer code in the registry,
// protected. Only Windows has it (CriarFerramentasJunctra answers nothing elsewhere).

#include <platform/Resultado.h>

#include <QString>

#include <memory>

class IFerramentasJunctra
{
public:
    virtual ~IFerramentasJunctra() = default;

    virtual Resultado<QString> Proteger(const QString& texto) = 0;
    virtual Resultado<QString> Desproteger(const QString& texto) = 0;
    // A registry value by key and value name (empty when absent).
    virtual Resultado<QString> Ler(const QString& chave, const QString& nome) = 0;
    virtual ResultadoSimples Gravar(const QString& chave, const QString& nome,
                                    const QString& valor) = 0;
};

// The library's classes on Windows (created when first used); nothing elsewhere.
std::unique_ptr<IFerramentasJunctra> CriarFerramentasJunctra();
