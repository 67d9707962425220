// The machine-wide settings store: the Windows registry, or an INI file where there is none.

#include "ConfiguracoesMaquina.h"

#include "ArquivoIni.h"
#include "RaizInstalacao.h"
#include "TServicosPrograma.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// "SOFTWARE/Tarvel\\TvFiscor\\" -> "SOFTWARE\Tarvel\TvFiscor": the registry's own spelling.
QString NormalizarChave(const QString& chave)
{
    QString c = chave;
    c.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QStringList niveis = c.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QStringList limpos;
    for (const QString& n : niveis) {
        const QString t = n.trimmed();
        if (!t.isEmpty())
            limpos << t;
    }
    return limpos.join(QLatin1Char('\\'));
}

#ifdef Q_OS_WIN

// The product was a 32-bit program: its values live in the 32-bit view of HKLM.
constexpr REGSAM VISAO = KEY_WOW64_32KEY;

std::wstring Largo(const QString& s)
{
    return s.toStdWString();
}

class TConfiguracoesRegistro final : public IConfiguracoesMaquina
{
public:
    std::optional<QString> Ler(const QString& chave, const QString& nome) const override
    {
        HKEY h = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, Largo(NormalizarChave(chave)).c_str(), 0,
                          KEY_QUERY_VALUE | VISAO, &h)
            != ERROR_SUCCESS)
            return std::nullopt;
        const std::wstring valor = Largo(nome);
        DWORD tipo = 0;
        DWORD tamanho = 0;
        LONG r = RegQueryValueExW(h, nome.isEmpty() ? nullptr : valor.c_str(), nullptr, &tipo,
                                  nullptr, &tamanho);
        std::optional<QString> resultado;
        if (r == ERROR_SUCCESS && (tipo == REG_SZ || tipo == REG_EXPAND_SZ)) {
            std::wstring buffer(tamanho / sizeof(wchar_t) + 1, L'\0');
            DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
            r = RegQueryValueExW(h, nome.isEmpty() ? nullptr : valor.c_str(), nullptr, &tipo,
                                 reinterpret_cast<LPBYTE>(buffer.data()), &bytes);
            if (r == ERROR_SUCCESS) {
                buffer.resize(bytes / sizeof(wchar_t));
                while (!buffer.empty() && buffer.back() == L'\0')
                    buffer.pop_back();
                resultado = QString::fromStdWString(buffer);
            }
        }
        RegCloseKey(h);
        return resultado;
    }

    bool Gravar(const QString& chave, const QString& nome, const QString& valor) override
    {
        HKEY h = nullptr;
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, Largo(NormalizarChave(chave)).c_str(), 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_SET_VALUE | VISAO, nullptr, &h, nullptr)
            != ERROR_SUCCESS)
            return false;
        const std::wstring nomeW = Largo(nome);
        const std::wstring valorW = Largo(valor);
        const LONG r = RegSetValueExW(h, nome.isEmpty() ? nullptr : nomeW.c_str(), 0, REG_SZ,
                                      reinterpret_cast<const BYTE*>(valorW.c_str()),
                                      static_cast<DWORD>((valorW.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(h);
        return r == ERROR_SUCCESS;
    }

    bool ExisteChave(const QString& chave) const override
    {
        HKEY h = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, Largo(NormalizarChave(chave)).c_str(), 0,
                          KEY_READ | VISAO, &h)
            != ERROR_SUCCESS)
            return false;
        RegCloseKey(h);
        return true;
    }
};

#endif

// Every INI store of the process shares one lock: the file is read, changed and written whole.
QMutex& TravaArquivos()
{
    static QMutex m;
    return m;
}

// The default (unnamed) value of a key is kept under this name.
const QString VALOR_PADRAO = QStringLiteral("@");

// The INI store: one section per key path, re-read on every call because other processes of
// the product may change it at any time.
class TConfiguracoesArquivo final : public IConfiguracoesMaquina
{
public:
    // An empty `arquivo` follows the install root: "<root>/registro.ini".
    explicit TConfiguracoesArquivo(QString arquivo) : FArquivo(std::move(arquivo)) {}

    std::optional<QString> Ler(const QString& chave, const QString& nome) const override
    {
        const QString secao = NormalizarChave(chave);
        if (secao.isEmpty())
            return std::nullopt;
        QMutexLocker trava(&TravaArquivos());
        TArquivoIni ini;
        if (!ini.Carregar(Arquivo()))
            return std::nullopt;
        const QString valor = NomeDoValor(nome);
        if (!ini.ExisteChave(secao, valor))
            return std::nullopt;
        return ini.Ler(secao, valor);
    }

    bool Gravar(const QString& chave, const QString& nome, const QString& valor) override
    {
        const QString secao = NormalizarChave(chave);
        if (secao.isEmpty() || !NomeValido(secao) || !NomeValido(nome)
            || valor.contains(QLatin1Char('\n')) || valor.contains(QLatin1Char('\r')))
            return false;
        QMutexLocker trava(&TravaArquivos());
        const QString arquivo = Arquivo();
        if (!QDir().mkpath(QFileInfo(arquivo).absolutePath()))
            return false;
        // Other programs of the product may write at the same time: one writer at a time.
        QLockFile entreProcessos(arquivo + QStringLiteral(".lock"));
        if (!entreProcessos.tryLock(5000))
            return false;
        TArquivoIni ini;
        if (!ini.Carregar(arquivo))
            return false;
        ini.Gravar(secao, NomeDoValor(nome), valor);
        // The file may hold secrets (an installer's clear value before it moves into the
        // vault): only its owner reads it, whatever its permissions were.
        return ini.Salvar(arquivo, AcessoArquivo::SomenteDono).Ok();
    }

    bool ExisteChave(const QString& chave) const override
    {
        const QString secao = NormalizarChave(chave);
        if (secao.isEmpty())
            return false;
        QMutexLocker trava(&TravaArquivos());
        TArquivoIni ini;
        if (!ini.Carregar(Arquivo()))
            return false;
        // A key exists when it or any key below it was written.
        const QString abaixo = secao + QLatin1Char('\\');
        const QStringList secoes = ini.Secoes();
        for (const QString& s : secoes) {
            const QString n = NormalizarChave(s);
            if (n.compare(secao, Qt::CaseInsensitive) == 0
                || n.startsWith(abaixo, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }

private:
    QString Arquivo() const
    {
        return FArquivo.isEmpty() ? RaizInstalacao() + QStringLiteral("/registro.ini") : FArquivo;
    }

    static QString NomeDoValor(const QString& nome)
    {
        return nome.trimmed().isEmpty() ? VALOR_PADRAO : nome.trimmed();
    }

    // Names that the INI file cannot hold are refused rather than written mangled.
    static bool NomeValido(const QString& nome)
    {
        for (const QChar c : nome) {
            if (c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('=')
                || c == QLatin1Char(';') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                return false;
        }
        return true;
    }

    QString FArquivo;
};

std::unique_ptr<IConfiguracoesMaquina> CriarDaPlataforma()
{
#ifdef Q_OS_WIN
    return std::make_unique<TConfiguracoesRegistro>();
#else
    return std::make_unique<TConfiguracoesArquivo>(QString());
#endif
}

// The object answered never changes, so that a reference taken by one thread stays valid while
// the services change; each call goes to the store installed at that time.
class TConfiguracoesGlobais final : public IConfiguracoesMaquina
{
public:
    std::optional<QString> Ler(const QString& chave, const QString& nome) const override
    {
        return Atual()->Ler(chave, nome);
    }
    bool Gravar(const QString& chave, const QString& nome, const QString& valor) override
    {
        return Atual()->Gravar(chave, nome, valor);
    }
    bool ExisteChave(const QString& chave) const override { return Atual()->ExisteChave(chave); }

private:
    std::shared_ptr<IConfiguracoesMaquina> Atual() const
    {
        if (auto instalado = ServicosPrograma().Obter<IConfiguracoesMaquina>())
            return instalado;
        QMutexLocker trava(&FTrava);
        if (!FPlataforma)
            FPlataforma = CriarDaPlataforma();
        return FPlataforma;
    }

    mutable QMutex FTrava;
    mutable std::shared_ptr<IConfiguracoesMaquina> FPlataforma;   // made on first use
};

TConfiguracoesGlobais& Globais()
{
    static TConfiguracoesGlobais g;
    return g;
}

}   // namespace

IConfiguracoesMaquina& ConfiguracoesMaquina()
{
    return Globais();
}

std::unique_ptr<IConfiguracoesMaquina> CriarConfiguracoesDaPlataforma()
{
    return CriarDaPlataforma();
}

std::unique_ptr<IConfiguracoesMaquina> CriarConfiguracoesEmArquivo(const QString& arquivo)
{
    return std::make_unique<TConfiguracoesArquivo>(arquivo);
}
