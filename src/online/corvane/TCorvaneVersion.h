#pragma once
// The maker's four-part version value (major.minor.release.build) with parsing and comparisons.

#include <platform/Resultado.h>

#include <QString>

class TCorvaneVersion
{
public:
    TCorvaneVersion() = default;
    TCorvaneVersion(int major, int minor, int release, int build);

    int GetMajor() const { return FMajor; }
    int GetMinor() const { return FMinor; }
    int GetRelease() const { return FRelease; }
    int GetBuild() const { return FBuild; }
    void SetMajor(int v) { FMajor = v; }
    void SetMinor(int v) { FMinor = v; }
    void SetRelease(int v) { FRelease = v; }
    void SetBuild(int v) { FBuild = v; }

    QString ToString() const;                  // "25.11.0.0"
    QString ToSemanticVersionString() const;   // "25.11.0"
    bool Equals(const TCorvaneVersion& outra) const;
    bool GreaterThan(const TCorvaneVersion& outra) const;
    bool GreaterThanOrEqual(const TCorvaneVersion& outra) const;
    bool LessThan(const TCorvaneVersion& outra) const;
    bool LessThanOrEqual(const TCorvaneVersion& outra) const;

private:
    int FBuild = 0;
    int FRelease = 0;
    int FMinor = 0;
    int FMajor = 0;
};

class TCorvaneVersionFactory
{
public:
    // Parts at "." or blanks; one part gets ".0.0"; a second part longer than three characters
    // is cut after two ("25.1105" is 25.11.5.0); missing parts are 0, parts after the fourth
    // ignored. An empty text: "Versão "<texto>" inválida"; a part that is not a whole number:
    // "Parte "<parte>" da versão "<texto>" não é um número inteiro.".
    static Resultado<TCorvaneVersion> FromString(const QString& texto);
    // The version of a program file; a file without one fails.
    static Resultado<TCorvaneVersion> FromFile(const QString& arquivo);
    // The running program's version.
    static Resultado<TCorvaneVersion> FromApplication();
};
