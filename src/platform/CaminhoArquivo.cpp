// Paths resolved whatever the letter case of the names on disk, and Windows wildcard listing.

#include "CaminhoArquivo.h"

#include "TServicosPrograma.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

std::filesystem::path CaminhoNativo(const QString& caminho)
{
#if defined(Q_OS_WIN)
    return std::filesystem::path(caminho.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(caminho).toStdString());
#endif
}

QString NomeDeEntrada(const std::filesystem::path& entrada)
{
#if defined(Q_OS_WIN)
    return QString::fromStdWString(entrada.filename().native());
#else
    return QFile::decodeName(QByteArray::fromStdString(entrada.filename().native()));
#endif
}

// The entry of `pasta` named `nome`: the exact name when it exists, else the first name (in
// sorted order) equal to it ignoring letter case; empty when there is none.
QString EntradaDaPasta(const QString& pasta, const QString& nome)
{
    const QString base = pasta.isEmpty() ? QStringLiteral(".") : pasta;
    if (QFileInfo::exists(base + QLatin1Char('/') + nome))
        return nome;
    const QStringList nomes = ListarPasta(base);
    for (const QString& n : nomes) {
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return n;
    }
    return {};
}

QRegularExpression ExpressaoDoCuringa(const QString& curinga)
{
    // "*.*" is every name on Windows, with or without an extension.
    if (curinga == QStringLiteral("*.*") || curinga.isEmpty())
        return QRegularExpression(QStringLiteral("^.*$"));
    QString padrao = QStringLiteral("^");
    for (const QChar c : curinga) {
        if (c == QLatin1Char('*'))
            padrao += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            padrao += QLatin1Char('.');
        else
            padrao += QRegularExpression::escape(QString(c));
    }
    padrao += QLatin1Char('$');
    return QRegularExpression(padrao, QRegularExpression::CaseInsensitiveOption
                                          | QRegularExpression::DotMatchesEverythingOption);
}

}   // namespace

QString JuntarCaminho(const QStringList& partes)
{
    QString r;
    for (const QString& parte : partes) {
        if (parte.isEmpty())
            continue;
        if (r.isEmpty()) {
            r = parte;
            continue;
        }
        QString p = parte;
        while (p.startsWith(QLatin1Char('/')))
            p.remove(0, 1);
        if (p.isEmpty())
            continue;
        if (!r.endsWith(QLatin1Char('/')))
            r += QLatin1Char('/');
        r += p;
    }
    // Doubled separators inside collapse; a leading "//" (a network share) stays.
    const bool rede = r.startsWith(QStringLiteral("//"));
    qsizetype i = rede ? 2 : 1;
    while (i < r.size()) {
        if (r.at(i) == QLatin1Char('/') && r.at(i - 1) == QLatin1Char('/') && !(rede && i == 2))
            r.remove(i, 1);
        else
            ++i;
    }
    return r;
}

QString ResolverCaminho(const QString& caminho)
{
    if (caminho.isEmpty() || QFileInfo::exists(caminho))
        return caminho;

    const QStringList partes = caminho.split(QLatin1Char('/'));
    QString atual;
    qsizetype i = 0;
    if (caminho.startsWith(QLatin1Char('/'))) {
        atual = QStringLiteral("/");
        while (i < partes.size() && partes.at(i).isEmpty())
            ++i;
    } else if (partes.first().size() == 2 && partes.first().at(1) == QLatin1Char(':')) {
        atual = partes.first() + QLatin1Char('/');   // a drive letter
        i = 1;
    }

    for (; i < partes.size(); ++i) {
        const QString& nome = partes.at(i);
        if (nome.isEmpty())
            continue;
        QString achado = nome;
        if (nome != QStringLiteral(".") && nome != QStringLiteral("..")) {
            achado = EntradaDaPasta(atual, nome);
            if (achado.isEmpty()) {
                // Not on disk: keep what was found and the rest as given.
                QStringList resto = partes.mid(i);
                if (caminho.endsWith(QLatin1Char('/')) && !resto.isEmpty()
                    && resto.last().isEmpty())
                    resto.removeLast();
                return JuntarCaminho({atual, resto.join(QLatin1Char('/'))});
            }
        }
        if (!atual.isEmpty() && !atual.endsWith(QLatin1Char('/')))
            atual += QLatin1Char('/');
        atual += achado;
    }
    return atual;
}

struct TListagensGuardadas::TDados
{
    // Folder -> its names; none when it could not be listed.
    QHash<QString, std::optional<QStringList>> Pastas;
    bool Externa = false;   // the outermost span of its thread
};

namespace {

thread_local TListagensGuardadas::TDados* t_listagens = nullptr;

// The entry of a listing named `nome` ignoring letter case: the exact name when there, else the
// first of several equal but for their letters in the order ListarPasta gives; "" when none.
QString NomeNaListagem(const QStringList& nomes, const QString& nome)
{
    QString achado;
    for (const QString& n : nomes) {
        if (n.compare(nome, Qt::CaseInsensitive) != 0)
            continue;
        if (n == nome)
            return n;
        if (achado.isEmpty() || n.compare(achado, Qt::CaseSensitive) < 0)
            achado = n;
    }
    return achado;
}

}   // namespace

TListagensGuardadas::TListagensGuardadas() : FDados(std::make_unique<TDados>())
{
    if (!t_listagens) {
        t_listagens = FDados.get();
        FDados->Externa = true;
    }
}

TListagensGuardadas::~TListagensGuardadas()
{
    if (FDados->Externa)
        t_listagens = nullptr;
}

QString ResolverNaPasta(const QString& pasta, const QString& nome)
{
    if (pasta.isEmpty())
        return ResolverCaminho(nome);
    const QString separador = pasta.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    const QString direto = pasta + separador + nome;
    const auto daListagem = [&](const std::optional<QStringList>& nomes) {
        const QString achado = nomes ? NomeNaListagem(*nomes, nome) : QString();
#if defined(Q_OS_WIN)
        // The system finds the name whatever its letters: it is answered as given.
        if (!achado.isEmpty())
            return direto;
#endif
        return achado.isEmpty() ? direto : pasta + separador + achado;
    };
    if (t_listagens) {
        const auto guardada = t_listagens->Pastas.constFind(pasta);
        if (guardada != t_listagens->Pastas.cend())
            return daListagem(guardada.value());
    }
    if (QFileInfo::exists(direto))
        return direto;
    // The folder's names read straight from the system (a folder that is not there holds
    // none).
    std::optional<QStringList> nomes;
    std::error_code erro;
    std::filesystem::directory_iterator it(CaminhoNativo(pasta), erro);
    if (!erro) {
        if (const auto observador = ServicosPrograma().Obter<TObservadorLeituras>();
            observador && observador->AoListarPasta)
            observador->AoListarPasta(pasta);
        nomes.emplace();
        for (; !erro && it != std::filesystem::directory_iterator(); it.increment(erro))
            nomes->append(NomeDeEntrada(it->path()));
    }
    if (t_listagens)
        t_listagens->Pastas.insert(pasta, nomes);
    return daListagem(nomes);
}

bool CaminhoExiste(const QString& caminho)
{
    return !caminho.isEmpty() && QFileInfo::exists(ResolverCaminho(caminho));
}

QStringList ListarComCuringa(const QString& pasta, const QString& curinga)
{
    const QString real = ResolverCaminho(pasta);
    if (real.isEmpty() || !QFileInfo(real).isDir())
        return {};
    const QRegularExpression re = ExpressaoDoCuringa(curinga);
    QStringList r;
    const QStringList nomes = QDir(real).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                   | QDir::NoDotAndDotDot);
    for (const QString& n : nomes) {
        if (re.match(n).hasMatch())
            r << n;
    }
    r.sort(Qt::CaseInsensitive);
    return r;
}

bool DirectoryIsEmpty(const QString& pasta)
{
    const QFileInfo info(pasta);
    if (!info.isDir() || !info.isReadable())
        return false;
    return QDir(pasta).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System
                               | QDir::NoDotAndDotDot);
}

QStringList ListarPasta(const QString& pasta)
{
    if (const auto observador = ServicosPrograma().Obter<TObservadorLeituras>();
        observador && observador->AoListarPasta)
        observador->AoListarPasta(pasta);
    return QDir(pasta).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void AvisarLeituraIndice(const QString& arquivo)
{
    if (const auto observador = ServicosPrograma().Obter<TObservadorLeituras>();
        observador && observador->AoLerIndice)
        observador->AoLerIndice(arquivo);
}
