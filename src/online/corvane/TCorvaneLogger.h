#pragma once
// The maker's small logger: five levels, one pluggable output (provider) and a warning level
// below which nothing is written; the category logger prefixes "[category] ". The program's
// logger is a service of the program's services (the online services install one without a
// provider, so nothing is written until one is set); calls are safe from any thread.

#include <QString>

#include <memory>
#include <mutex>

enum class TCorvaneLoggerLevel
{
    levelALL,
    levelDEBUG,
    levelINFO,
    levelWARN,
    levelERROR,
    levelFATAL,
    levelOFF
};

// Where the lines go; called from any thread.
class ICorvaneLoggerProvider
{
public:
    virtual ~ICorvaneLoggerProvider() = default;
    virtual void Debug(const QString& mensagem) = 0;
    virtual void Info(const QString& mensagem) = 0;
    virtual void Warn(const QString& mensagem) = 0;
    virtual void Error(const QString& mensagem) = 0;
    virtual void Fatal(const QString& mensagem) = 0;
};

class TCorvaneLogger
{
public:
    void SetProvider(std::shared_ptr<ICorvaneLoggerProvider> provedor);
    // "DEBUG", "warn"...: the level of that name (any case); a name of no level turns every
    // level off.
    void SetWarningLevel(const QString& nome);
    // Stores the level and logs at Info "Warning level = <name>".
    void SetWarningLevel(TCorvaneLoggerLevel nivel);
    TCorvaneLoggerLevel GetWarningLevel() const;
    // A provider is set and `nivel` is at or above the warning level.
    bool Accept(TCorvaneLoggerLevel nivel) const;

    void Debug(const QString& mensagem);
    void Info(const QString& mensagem);
    void Warn(const QString& mensagem);
    void Error(const QString& mensagem);
    void Fatal(const QString& mensagem);

    // "levelWARN"...
    static QString NomeNivel(TCorvaneLoggerLevel nivel);
    // The running program's logger (a silent one when none is installed).
    static std::shared_ptr<TCorvaneLogger> Programa();

private:
    void Escrever(TCorvaneLoggerLevel nivel, const QString& mensagem);
    bool AcceptSemTrava(TCorvaneLoggerLevel nivel) const;

    mutable std::mutex FTrava;
    std::shared_ptr<ICorvaneLoggerProvider> FProvedor;
    TCorvaneLoggerLevel FNivel = TCorvaneLoggerLevel::levelALL;
};

// The category logger: "[<categoria>] <mensagem>" at Debug or Error, on the program's logger.
class TCorvaneLoggerContext
{
public:
    static void Debug(const QString& categoria, const QString& mensagem);
    static void Error(const QString& categoria, const QString& mensagem);
};
