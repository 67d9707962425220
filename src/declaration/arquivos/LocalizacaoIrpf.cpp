// Finding the tax program of each exercise year and the taxpayers' files in it.

#include "LocalizacaoIrpf.h"

#include "PastaDeclaracoesManual.h"
#include "TRetratoDadosIrpf.h"

#include "TIndiceDeclaracoes.h"

#include <common/ArquivoConfiguracao.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/RotinasProcesso.h>

#include <platform/CaminhoArquivo.h>
#include <platform/ConfiguracoesMaquina.h>
#include <platform/Cp1252.h>
#include <platform/TServicosPrograma.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Each key of this section is "IRPF" plus a year. Its value is a folder, the text of
// DiretorioIrpfNaoEncontrado() or "Null", so readers must filter the last two before using it as a
// path.
const QString SECAO_DIRETORIOS = QStringLiteral("DiretoriosIRPF");
const QString NULO = QStringLiteral("Null");
// Kept in FilesArrayIRPF for a year whose search found nothing. GetPathSalvo returns "" for a year
// without an entry, so the two cases need different values.
const QString BUSCADO_SEM_RESULTADO = QStringLiteral("*");
// When the list is full, PostPathIRPF drops the new year instead of replacing an old one.
constexpr int MAX_ANOS_LEMBRADOS = 10;

struct TFileIRPF
{
    QString Ano;
    QString PathIrpf;
};

// What this run remembers, shared by the main thread and the refresh thread.
struct TEstado
{
    // Guards the other fields. It is not recursive, so code holding it must not call a function
    // here that locks it again, such as DefinirCaminhoAtual or GetPathSalvo.
    QMutex Mutex;
    std::vector<TFileIRPF> FilesArrayIRPF;
    // The answer of the latest lookup, whatever its year. It can be empty or hold the not-found
    // text.
    QString FCaminhoIRPFAtual;
    // Written by GetIrpfPath for the active exercise and tried there as a last candidate before
    // the user is asked.
    QString FCaminhoIRPFExercicio;
    QString sCaminhoIrpf;
    // Result of the search of each year's tax program ("" = searched, not found), kept until the
    // exercise changes or the user asks for a search.
    QHash<QString, QString> FLocalizados;
};

TEstado& Estado()
{
    // Built on the first call, and the language makes that construction safe between threads.
    // Access to the fields still needs Mutex.
    static TEstado e;
    return e;
}

// Takes the lock itself, so the caller must have released Mutex first.
void DefinirCaminhoAtual(const QString& caminho)
{
    QMutexLocker l(&Estado().Mutex);
    Estado().FCaminhoIRPFAtual = caminho;
}

bool Vazio(const QString& s)
{
    return s.trimmed().isEmpty();
}

QString NomeExecutavel(const QString& ano)
{
    return QStringLiteral("IRPF") + ano.trimmed() + QStringLiteral(".exe");
}

// The name matches ignoring case but the extension must be ".exe" as written.
bool EhExecutavel(const QString& nome, const QString& ano)
{
    // For 2024, "irpf2024.exe" passes both tests, while "IRPF2024.EXE" passes the first and fails
    // the second.
    return nome.compare(NomeExecutavel(ano), Qt::CaseInsensitive) == 0
           && nome.endsWith(QStringLiteral(".exe"));
}

bool EhProgramaJava(const QString& pasta, const QString& nome, const QString& ano)
{
#ifdef Q_OS_WIN
    Q_UNUSED(pasta);
    Q_UNUSED(nome);
    Q_UNUSED(ano);
    return false;
#else
    // The jar carries no year in its name, so the folder has to: irpf.jar counts for 2024 only
    // directly inside a folder called IRPF2024, in upper or lower case.
    return nome == QStringLiteral("irpf.jar")
           && QFileInfo(pasta).fileName().compare(QStringLiteral("IRPF") + ano.trimmed(),
                                                  Qt::CaseInsensitive)
                  == 0;
#endif
}

#ifndef Q_OS_WIN
struct TMontagem
{
    QString Ponto;
    QString Tipo;
};

// "\040" and the like in /proc/self/mounts.
QString DecodificarMontagem(const QByteArray& campo)
{
    QByteArray r;
    for (qsizetype i = 0; i < campo.size(); ++i) {
        // An escape is a backslash and three octal digits: "\040" gives 32, a space. The bound
        // makes sure all three digits are there, and a sequence that is not octal is copied as it
        // stands.
        if (campo.at(i) == '\\' && i + 3 < campo.size()) {
            bool ok = false;
            const int c = campo.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                r.append(static_cast<char>(c));
                // Skips the three digits; the loop's own increment passes the backslash.
                i += 3;
                continue;
            }
        }
        r.append(campo.at(i));
    }
    // Decoded only after all bytes are joined, because one UTF-8 character may be spread over
    // several escapes.
    return QString::fromUtf8(r);
}

std::vector<TMontagem> Montagens()
{
    // If the mount table can't be opened the list is empty. GetDrivesPC then offers no roots and
    // the search has no mount points to stay out of.
    std::vector<TMontagem> r;
    QFile f(QStringLiteral("/proc/self/mounts"));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        const QList<QByteArray> campos = linha.split(' ');
        // The second field is the mount point and the third the file system type. The empty piece
        // after the last line break has a single field and is dropped here.
        if (campos.size() >= 3)
            r.push_back({DecodificarMontagem(campos.at(1)), QString::fromUtf8(campos.at(2))});
    }
    return r;
}

bool SistemaDeDisco(const QString& tipo)
{
    // A list of accepted types, so network and virtual systems such as nfs, proc or tmpfs are left
    // out of GetDrivesPC. A new disk type has to be added here to be offered as a root.
    static const QSet<QString> locais = {
        QStringLiteral("ext2"),    QStringLiteral("ext3"),  QStringLiteral("ext4"),
        QStringLiteral("xfs"),     QStringLiteral("btrfs"), QStringLiteral("zfs"),
        QStringLiteral("vfat"),    QStringLiteral("msdos"), QStringLiteral("exfat"),
        QStringLiteral("ntfs"),    QStringLiteral("ntfs3"), QStringLiteral("fuseblk"),
        QStringLiteral("f2fs"),    QStringLiteral("jfs"),   QStringLiteral("reiserfs"),
        QStringLiteral("hfsplus"), QStringLiteral("apfs"),  QStringLiteral("bcachefs")};
    return locais.contains(tipo);
}
#endif

// Mount points that the search must not enter from above (each local one is a root of its own).
QSet<QString> PontosDeMontagem()
{
    QSet<QString> r;
#ifndef Q_OS_WIN
    for (const TMontagem& m : Montagens())
        r.insert(QDir::cleanPath(m.Ponto));
#endif
    return r;
}

// Links are not followed by the search: one that points back to a parent folder would make the
// walk endless.
bool EhLigacao(const QFileInfo& info)
{
#ifdef Q_OS_WIN
    return info.isSymLink() || info.isJunction();
#else
    return info.isSymLink();
#endif
}

// Returns the folder that holds the program, not the file. An empty answer means either not found
// or stopped, so the caller has to look at the stop token to tell them apart.
QString Buscar(const QString& raiz, const QString& ano, const QSet<QString>& montagens,
               const std::stop_token& parada)
{
    // Depth first, in the file system's order, without recursion.
    std::vector<QString> pilha{QDir::cleanPath(raiz)};
    while (!pilha.empty()) {
        // Tested once per folder, so a stop takes effect after the listing in progress.
        if (parada.stop_requested())
            return {};
        const QString pasta = pilha.back();
        pilha.pop_back();
        const QFileInfoList entradas = QDir(pasta).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        // The files of a folder are tested before any subfolder is entered, so a match near the
        // root wins over a deeper one on the same branch.
        for (const QFileInfo& e : entradas) {
            if (!EhLigacao(e) && e.isFile()
                && (EhExecutavel(e.fileName(), ano) || EhProgramaJava(pasta, e.fileName(), ano)))
                return pasta;
        }
        std::vector<QString> filhas;
        for (const QFileInfo& e : entradas) {
            if (EhLigacao(e) || !e.isDir())
                continue;
            const QString caminho = QDir::cleanPath(e.absoluteFilePath());
            if (montagens.contains(caminho))
                continue;
            filhas.push_back(caminho);
        }
        // Pushed backwards because the stack returns the last one first: for a, b, c it pushes c,
        // b, a, and a with its whole subtree is searched before b.
        for (auto it = filhas.rbegin(); it != filhas.rend(); ++it)
            pilha.push_back(*it);
    }
    return {};
}

bool IndiceTemDeclaracoes(const QString& pasta)
{
    // The not-found text can arrive here in place of a folder, since GetIrpfPath returns it, and
    // must not be taken for a path.
    if (Vazio(pasta) || pasta == DiretorioIrpfNaoEncontrado())
        return false;
    return TIndiceDeclaracoes::TemDeclaracoes(pasta);
}

bool ArquivoExiste(const QString& caminho)
{
    return QFileInfo(ResolverCaminho(caminho)).isFile();
}

}   // namespace

QString DiretorioIrpfNaoEncontrado()
{
    // This text is also a stored value: GravarDiretorioIRPF saves it and the lookups compare with
    // it exactly. If it changes, entries saved earlier are read as folders.
    return QStringLiteral("Não foi encontrado diretório do IRPF");
}

// Only composes the path; the folder may not exist, and the callers test it. Without a configured
// base, 2024 gives ProgramasRFB/IRPF2024 below the home folder outside Windows.
QString PastaPadraoIrpf(const QString& ano)
{
    QString base =
        ConfiguracoesMaquina()
            .Ler(QStringLiteral("SOFTWARE/Tarvel/TvFiscor"), QStringLiteral("PastaProgramasRFB"))
            .value_or(QString())
            .trimmed();
    if (base.isEmpty()) {
#ifdef Q_OS_WIN
        base = QStringLiteral("C:/Arquivos de Programas RFB");
#else
        base = QDir::homePath() + QStringLiteral("/ProgramasRFB");
#endif
    }
    return JuntarCaminho(
        {QDir::fromNativeSeparators(base), QStringLiteral("IRPF") + ano.trimmed()});
}

// Looks only at the files directly in the folder, never in its subfolders. An empty path or one
// that isn't a folder gives false.
bool PastaTemProgramaIrpf(const QString& pasta, const QString& ano)
{
    if (Vazio(pasta))
        return false;
    const QString resolvida = ResolverCaminho(pasta);
    if (!QFileInfo(resolvida).isDir())
        return false;
    const QFileInfoList entradas = QDir(resolvida).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& e : entradas) {
        // The resolved path is passed on because the jar test compares the folder's own name with
        // the year.
        if (EhExecutavel(e.fileName(), ano) || EhProgramaJava(resolvida, e.fileName(), ano))
            return true;
    }
    return false;
}

QString LerDiretorioIRPF(const QString& chave)
{
    return LerConfiguracao(SECAO_DIRETORIOS, chave);
}

void GravarDiretorioIRPF(const QString& chave, const QString& pasta)
{
    // An empty folder is saved as the not-found text, so a later read can tell a year already
    // looked for from one with no entry.
    GravarConfiguracao(SECAO_DIRETORIOS, chave,
                       Vazio(pasta) ? DiretorioIrpfNaoEncontrado() : pasta);
}

QStringList GetDrivesPC()
{
    QStringList r;
#ifdef Q_OS_WIN
    const DWORD mascara = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        // Bit 0 stands for A, bit 1 for B and so on: a mask of 12 (binary 1100) means C and D.
        if (!(mascara & (1u << i)))
            continue;
        const QString raiz =
            QString(QLatin1Char(static_cast<char>('A' + i))) + QStringLiteral(":/");
        const std::wstring nativo = QDir::toNativeSeparators(raiz).toStdWString();
        // Keeps fixed disks only; removable, network and optical drives are not searched.
        if (GetDriveTypeW(nativo.c_str()) == DRIVE_FIXED)
            r << raiz;
    }
#else
    for (const TMontagem& m : Montagens()) {
        // A point that appears twice in the mount table is listed once, so its tree isn't walked
        // twice.
        if (SistemaDeDisco(m.Tipo) && !r.contains(m.Ponto))
            r << m.Ponto;
    }
#endif
    return r;
}

QString BuscarProgramaIrpf(const QString& pasta, const QString& ano, std::stop_token parada)
{
    if (Vazio(pasta) || !QFileInfo(pasta).isDir())
        return {};
    // Mount points below `pasta` stay in the set: a search of "/" doesn't go into a separately
    // mounted /home.
    QSet<QString> montagens = PontosDeMontagem();
    montagens.remove(QDir::cleanPath(pasta));
    return Buscar(pasta, ano, montagens, parada);
}

// The order is the priority, as the callers stop at the first root that has the program: the
// configured folder comes before the usual ones.
QStringList RaizesInstalacaoIrpf()
{
    QStringList r;
    const auto incluir = [&r](const QString& pasta) {
        // Cleaning also removes a trailing slash, so "/opt/ProgramasRFB/" and "/opt/ProgramasRFB"
        // count as one root.
        const QString limpa = QDir::cleanPath(QDir::fromNativeSeparators(pasta));
        if (!limpa.isEmpty() && !r.contains(limpa))
            r << limpa;
    };
    const QString configurada =
        ConfiguracoesMaquina()
            .Ler(QStringLiteral("SOFTWARE/Tarvel/TvFiscor"), QStringLiteral("PastaProgramasRFB"))
            .value_or(QString())
            .trimmed();
    if (!configurada.isEmpty())
        incluir(configurada);
#ifdef Q_OS_WIN
    incluir(QStringLiteral("C:/Arquivos de Programas RFB"));
#else
    incluir(QDir::homePath() + QStringLiteral("/ProgramasRFB"));
    incluir(QStringLiteral("/usr/local/ProgramasRFB"));
    incluir(QStringLiteral("/opt/ProgramasRFB"));
#endif
    return r;
}

// Roots supplied through TRaizesBuscaIrpf replace the usual ones, which apply only when that list
// is empty. This function neither reads nor writes the remembered results; LocalizarProgramaIrpf
// does that around it.
QString BuscarProgramaIrpfNasUnidades(const QString& ano, std::stop_token parada)
{
    const std::shared_ptr<TRaizesBuscaIrpf> outras = ServicosPrograma().Obter<TRaizesBuscaIrpf>();
    // Called before Raizes is copied, so a change the callback makes to that list counts in this
    // search.
    if (outras && outras->AoBuscar)
        outras->AoBuscar(ano.trimmed());
    QStringList raizes = outras ? outras->Raizes : QStringList();
#ifndef Q_OS_WIN
    // The tax program installs below one of its own folders: those are searched, never the
    // whole file system.
    if (raizes.isEmpty()) {
        const QString nome = QStringLiteral("IRPF") + ano.trimmed();
        const QStringList instalacao = RaizesInstalacaoIrpf();
        // The expected folder is tried under every root first, which costs one listing each. The
        // full walk of the roots happens only if all of them fail.
        for (const QString& raiz : instalacao) {
            const QString pasta = JuntarCaminho({raiz, nome});
            if (PastaTemProgramaIrpf(pasta, ano))
                return ResolverCaminho(pasta);
        }
        raizes = instalacao;
    }
#else
    if (raizes.isEmpty())
        raizes = GetDrivesPC();
#endif
    for (const QString& raiz : raizes) {
        if (parada.stop_requested())
            return {};
        const QString achado = BuscarProgramaIrpf(raiz, ano, parada);
        if (!achado.isEmpty())
            return achado;
    }
    return {};
}

// Searches a year's program at most once while its result is remembered, including a result of
// "not found". EsquecerLocalizacaoIrpf and LimparPathsSalvos make the next call search again.
QString LocalizarProgramaIrpf(const QString& ano, std::stop_token parada)
{
    const QString y = ano.trimmed();
    {
        // The lock covers only the look-up and is released before the search, which can take
        // minutes and would block the other thread. Two threads may therefore search the same year
        // at once; the later insertion stays.
        QMutexLocker l(&Estado().Mutex);
        const auto it = Estado().FLocalizados.constFind(y);
        if (it != Estado().FLocalizados.cend())
            return it.value();
    }
    const QString achado = BuscarProgramaIrpfNasUnidades(y, parada);
    // An interrupted search also ends with an empty path. Storing it would mark the year as not
    // found without its having been fully searched.
    if (parada.stop_requested())
        return {};
    QMutexLocker l(&Estado().Mutex);
    Estado().FLocalizados.insert(y, achado);
    return achado;
}

// True also for a year searched without result: it tells whether LocalizarProgramaIrpf would
// answer without touching the disk.
bool ProgramaIrpfJaLocalizado(const QString& ano)
{
    QMutexLocker l(&Estado().Mutex);
    return Estado().FLocalizados.contains(ano.trimmed());
}

// Clears the search results only. The folders in FilesArrayIRPF stay until LimparPathsSalvos.
void EsquecerLocalizacaoIrpf()
{
    QMutexLocker l(&Estado().Mutex);
    Estado().FLocalizados.clear();
}

// Three kinds of answer: "" when the year has no entry, "*" when it was searched without result,
// otherwise the folder. Callers must handle "*" before using it as a path.
QString GetPathSalvo(const QString& ano)
{
    QMutexLocker l(&Estado().Mutex);
    for (const TFileIRPF& f : Estado().FilesArrayIRPF) {
        if (f.Ano == ano.trimmed())
            return f.PathIrpf;
    }
    return {};
}

QString FindYearInArray(const QString& ano)
{
    return GetPathSalvo(ano);
}

// The first entry of a year stays: later calls for the same year change nothing, even with another
// folder.
void PostPathIRPF(const QString& ano, const QString& pasta)
{
    QMutexLocker l(&Estado().Mutex);
    auto& lista = Estado().FilesArrayIRPF;
    for (const TFileIRPF& f : lista) {
        if (f.Ano == ano.trimmed())
            return;
    }
    if (static_cast<int>(lista.size()) >= MAX_ANOS_LEMBRADOS)
        return;
    lista.push_back({ano.trimmed(), Vazio(pasta) ? BUSCADO_SEM_RESULTADO : pasta});
}

// Everything is cleared under one lock, so the other thread never sees a half-cleared state. The
// saved configuration is not touched.
void LimparPathsSalvos()
{
    QMutexLocker l(&Estado().Mutex);
    Estado().FilesArrayIRPF.clear();
    Estado().FLocalizados.clear();
    Estado().FCaminhoIRPFAtual.clear();
    Estado().FCaminhoIRPFExercicio.clear();
    Estado().sCaminhoIrpf.clear();
}

QString CaminhoIRPFAtual()
{
    QMutexLocker l(&Estado().Mutex);
    return Estado().FCaminhoIRPFAtual;
}

namespace {

// DIR_IRPF of the exercise `trabalho`.
QString DirIrpfDoExercicio(const TAnoTrabalho& trabalho, std::stop_token parada)
{
    const QString& e = trabalho.Exercicio;
    const QString anterior = QString::number(e.toInt() - 1);
    // Tries in turn the saved folder of the exercise, the saved folder of the year before, the
    // remembered folders and the disk search. The answer may thus belong to the previous year;
    // VerificaIRPFExercicioAtualInstalado tests the year for that reason.
    QString p = LerDiretorioIRPF(QStringLiteral("IRPF") + e);
    if (Vazio(p) || p == DiretorioIrpfNaoEncontrado())
        p = LerDiretorioIRPF(QStringLiteral("IRPF") + anterior);
    // "Null" in the exercise's own key doesn't lead to the previous year's key: it is cleared here
    // and the lookup goes on with the remembered folders.
    if (p == DiretorioIrpfNaoEncontrado() || p == NULO)
        p.clear();
    if (!Vazio(p)) {
        // A saved folder is returned as it is, without checking that it still exists.
        DefinirCaminhoAtual(p);
        return p;
    }

    QString r = GetPathSalvo(e);
    if (r.isEmpty() && !trabalho.Preparacao) {
        r = LocalizarProgramaIrpf(e, parada);
        // The list receives "*" when nothing was found, but `r` stays empty in this call. The next
        // step relies on that difference.
        if (!parada.stop_requested())
            PostPathIRPF(e, r);
    }
    if (r.isEmpty() || r == BUSCADO_SEM_RESULTADO) {
        QString ant = GetPathSalvo(anterior);
        // The previous year is searched only when this call has just failed to find the exercise.
        // For 2025, the first call stores "*" for 2025 and then searches 2024; a second call reads
        // both entries and searches nothing.
        if (ant.isEmpty() && r.isEmpty() && !trabalho.Preparacao) {
            ant = LocalizarProgramaIrpf(anterior, parada);
            if (!parada.stop_requested())
                PostPathIRPF(anterior, ant);
        }
        r = ant;
    }
    // A year searched without result has no folder.
    if (r == BUSCADO_SEM_RESULTADO)
        r.clear();
    // Unlike DirIrpfDoAno, this lookup leaves the configuration as it was.
    DefinirCaminhoAtual(r);
    return r;
}

// DIR_IRPF of the year `ano` when `exercicio` is the exercise worked on.
QString DirIrpfDoAno(int ano, const QString& exercicio, std::stop_token parada)
{
    const QString y = QString::number(ano);
    QString chave = QStringLiteral("IRPF") + y;
    QString p = LerDiretorioIRPF(chave);
    bool buscou = false;
    // Only an empty entry leads to the default folder and the search. A saved not-found text or
    // "Null" counts as an answer and gives an empty result at once.
    if (Vazio(p)) {
        const QString padrao = PastaPadraoIrpf(y);
        {
            QMutexLocker l(&Estado().Mutex);
            Estado().sCaminhoIrpf = padrao;
        }
        // The folder's existence is enough here; the program inside it is not checked.
        if (QFileInfo(ResolverCaminho(padrao)).isDir())
            p = ResolverCaminho(padrao);
    }
    QString resposta;
    if (!Vazio(p)) {
        resposta = p == NULO || p == DiretorioIrpfNaoEncontrado() ? QString() : p;
    } else {
        buscou = true;
        QString r = GetPathSalvo(y);
        if (r.isEmpty())
            r = LocalizarProgramaIrpf(y, parada);
        if (r.isEmpty() || r == BUSCADO_SEM_RESULTADO) {
            // The second try is the year before the exercise, not the year before `ano`: with
            // exercise 2025 and `ano` 2023 it is 2024. The key changes too, so a folder found this
            // way is saved under the year it was searched for.
            const QString anterior = QString::number(exercicio.toInt() - 1);
            chave = QStringLiteral("IRPF") + anterior;
            if (r.isEmpty())
                r = LocalizarProgramaIrpf(anterior, parada);
        }
        resposta = r == BUSCADO_SEM_RESULTADO ? QString() : r;
    }
    // Leaves before anything is written, so an interrupted search isn't saved as not found.
    if (parada.stop_requested())
        return resposta;
    DefinirCaminhoAtual(buscou ? resposta : (Vazio(resposta) ? DiretorioIrpfNaoEncontrado() : p));
    // An empty answer is saved as the not-found text, and the next call that reads this key
    // returns without searching.
    GravarDiretorioIRPF(chave, resposta);
    return resposta;
}

}   // namespace

QString DIR_IRPF(const TAnoTrabalho& trabalho, int ano, std::stop_token parada)
{
    return DirIrpfDoAno(ano, trabalho.Exercicio, std::move(parada));
}

QString PastaProgramaIrpf(const TAnoTrabalho& trabalho, bool anterior, std::stop_token parada)
{
    // The two branches differ in their effects: the previous year goes through DirIrpfDoAno, which
    // saves its answer in the configuration, while the exercise's lookup saves nothing there.
    if (anterior)
        return DirIrpfDoAno(trabalho.Exercicio.toInt() - 1, trabalho.Exercicio, std::move(parada));
    return DirIrpfDoExercicio(trabalho, std::move(parada));
}

// With `busca` false it tries the saved folder, the default one and the last folder of the
// exercise, and may then ask the user; with `busca` true it goes straight to the disk. Callers
// must treat both an empty string and the not-found text as no folder, since each can be returned.
QString GetIrpfPath(const TAnoTrabalho& trabalho, const QString& ano, bool busca,
                    const std::function<void(const QString&)>& aviso, std::stop_token parada,
                    const std::function<bool(const QString&)>& perguntar)
{
    const QString y = ano.trimmed();
    const QString chave = QStringLiteral("IRPF") + y;
    const bool ativo = y == trabalho.Exercicio;
    const bool preparacao = trabalho.Preparacao;
    QString p;
    if (!busca) {
        p = LerDiretorioIRPF(chave);
        if (ativo && p == DiretorioIrpfNaoEncontrado() && !preparacao)
            p.clear();
        // The active exercise's saved folder must still hold the program, otherwise the lookup
        // starts over; this notices a program removed or installed since. For other years the
        // saved value is accepted unchecked, even when it is the not-found text.
        if (ativo && !PastaTemProgramaIrpf(p, y))
            p.clear();
        if (Vazio(p)) {
            const QString padrao = PastaPadraoIrpf(y);
            QString exercicio;
            {
                // Copied under the lock so that the disk checks below run without it.
                QMutexLocker l(&Estado().Mutex);
                exercicio = Estado().FCaminhoIRPFExercicio;
            }
            if (PastaTemProgramaIrpf(padrao, y)) {
                p = ResolverCaminho(padrao);
            } else if (PastaTemProgramaIrpf(exercicio, y)) {
                p = ResolverCaminho(exercicio);
            }
        }
        if (Vazio(p)) {
            // Only the active exercise outside preparation, with a callback to ask through, leads
            // to a question. The other cases settle for the not-found text, which is saved below.
            if (preparacao || !ativo || !perguntar) {
                p = DiretorioIrpfNaoEncontrado();
            } else {
                const QString pergunta =
                    QStringLiteral("Não encontramos o Irpf instalado no diretório padrão. \n"
                                   "Realize a instalação do Programa IRPF")
                    + y
                    + QStringLiteral(" da Receita Federal.\n"
                                     "Caso já tenha instalado, deseja realizar uma busca "
                                     "automática?\n\n"
                                     "Importante: Este processo pode levar vários minutos.");
                // A yes doesn't search here: it sets `busca`, and the block below does the work
                // for both ways in.
                if (perguntar(pergunta))
                    busca = true;
                else
                    p = DiretorioIrpfNaoEncontrado();
            }
        }
    }
    if (busca) {
        if (aviso)
            aviso(QStringLiteral("Buscando diretório ") + NomeExecutavel(y)
                  + QStringLiteral(" ..."));
        // The user asked for it: searched again, and the result kept for the other lookups.
        p = BuscarProgramaIrpfNasUnidades(y, parada);
        // A stopped search returns before the state and the configuration are written, so the
        // earlier values remain.
        if (parada.stop_requested())
            return {};
        {
            QMutexLocker l(&Estado().Mutex);
            Estado().FLocalizados.insert(y, p);
        }
    }
    // A search without result leaves this empty: the caller gets "", while the configuration
    // receives the not-found text.
    const QString resposta = p == NULO ? QString() : p;
    DefinirCaminhoAtual(resposta);
    GravarDiretorioIRPF(chave, resposta);
    if (ativo) {
        // The active exercise's folder without its first "/<year>", tried for the other years.
        QString semAno = resposta == DiretorioIrpfNaoEncontrado() ? QString() : resposta;
        // For 2024, "/opt/2024/IRPF2024" becomes "/opt/IRPF2024". "/opt/ProgramasRFB/IRPF2024"
        // stays whole, because "/2024" doesn't occur in it.
        const qsizetype i = semAno.indexOf(QLatin1Char('/') + y);
        if (i >= 0)
            semAno.remove(i, y.size() + 1);
        QMutexLocker l(&Estado().Mutex);
        Estado().FCaminhoIRPFExercicio = semAno;
    }
    return resposta;
}

namespace {

// The folder set by hand for the declarations of `ano`; "" when none applies (never for the
// exercise worked on).
QString PastaManual(const TAnoTrabalho& trabalho, const QString& ano)
{
    const std::shared_ptr<TPastaDeclaracoesManual> manual =
        ServicosPrograma().Obter<TPastaDeclaracoesManual>();
    if (!manual || !manual->Ler || ano.trimmed() == trabalho.Exercicio)
        return {};
    const QString pasta = manual->Ler().trimmed();
    // The folder set by hand is the parent of the years: "/dados" and 2023 give "/dados/IRPF2023".
    // Its existence is not checked here.
    return pasta.isEmpty() ? QString()
                           : JuntarCaminho({pasta, QStringLiteral("IRPF") + ano.trimmed()});
}

// The program folder the declaration search of `ano` looks in.
QString PastaProgramaDaBusca(const TAnoTrabalho& trabalho, const QString& ano)
{
    // A folder set by hand wins and skips GetIrpfPath, so in that case the configuration is
    // neither read nor written.
    const QString manual = PastaManual(trabalho, ano);
    return manual.isEmpty() ? GetIrpfPath(trabalho, ano, false) : manual;
}

// The exercise worked on and the four before it: the years whose declarations are looked for.
bool AnoDaBusca(const TAnoTrabalho& trabalho, const QString& ano)
{
    const int e = trabalho.Exercicio.toInt();
    // With exercise 2025 the accepted years are 2025, 2024, 2023, 2022 and 2021.
    for (int i = 0; i < 5; ++i) {
        if (ano.trimmed() == QString::number(e - i))
            return true;
    }
    return false;
}

// The outermost pass alive on this thread, or null. It doesn't own the object, and each thread has
// its own pointer, so passes on two threads don't share pictures.
thread_local TPassagemDadosIrpf* t_passagem = nullptr;

// The lookup without a picture: the configuration, the folder and the index read now.
QString BuscaDiretorioXMLSemRetrato(const TAnoTrabalho& trabalho, const QString& ano,
                                    const QString& cpf, bool pastaDesejada)
{
    // BuscaDiretorioXML follows the same order of places using a picture; a change in one has to
    // be made in the other, or the answer will depend on whether a pass is open.
    QString f = PastaProgramaDaBusca(trabalho, ano);
    if (f == DiretorioIrpfNaoEncontrado() || Vazio(f))
        return {};
    if (!AnoDaBusca(trabalho, ano))
        return {};
    const QString dados = TIndiceDeclaracoes::PastaDados(f);
    // Without a CPF the request is for the data folder itself, returned with a trailing slash.
    if (Vazio(cpf))
        return dados + QLatin1Char('/');
    const QString digitos = TIndiceDeclaracoes::CpfValido(cpf);
    if (digitos.isEmpty())
        return {};
    const QString pasta = ResolverCaminho(JuntarCaminho({dados, digitos}));
    const QString usual =
        ResolverCaminho(JuntarCaminho({pasta, digitos + QStringLiteral("-0000000000.xml")}));
    // The file numbered with zeros comes first: when it exists, the index is not read at all.
    if (QFileInfo(usual).isFile())
        return usual;

    const QString manual = PastaManual(trabalho, ano);
    const auto indice =
        TIndiceDeclaracoes::Ler(manual.isEmpty() ? DIR_IRPF(trabalho, ano.toInt()) : f);
    // Without a readable index the answer is empty even when `pastaDesejada` is true.
    if (!indice)
        return {};
    const QString recibo = indice.Valor().NumeroRecibo(digitos);
    if (!recibo.isEmpty()) {
        const QString nome = digitos + QLatin1Char('-') + recibo + QStringLiteral(".xml");
        const QString transmitida = ResolverCaminho(JuntarCaminho({pasta, nome}));
        if (QFileInfo(transmitida).isFile())
            return transmitida;
        // The second place for the same file name: the taxpayer's folder directly below the
        // program folder instead of below the data folder.
        const QString antiga = ResolverCaminho(JuntarCaminho({f, digitos, nome}));
        if (QFileInfo(antiga).isFile())
            return antiga;
    }
    // The trailing slash tells a folder answer from a file answer. The folder itself may not
    // exist.
    return pastaDesejada ? pasta + QLatin1Char('/') : QString();
}

}   // namespace

struct TPassagemDadosIrpf::TDados
{
    // Keyed by exercise and year, with a "p" for preparation: "2025/2024" or "2025p/2024".
    QHash<QString, std::shared_ptr<const TRetratoDadosIrpf>> Retratos;
    // Each taxpayer's folder listed at most once in the pass, whoever asks.
    TListagensGuardadas Listagens;
    bool Externa = false;   // the outermost pass of its thread
};

TPassagemDadosIrpf::TPassagemDadosIrpf() : FDados(std::make_unique<TDados>())
{
    // Only the first pass on the thread registers itself. One opened inside it leaves the pointer
    // alone and uses the outer one's pictures.
    if (!t_passagem) {
        t_passagem = this;
        FDados->Externa = true;
    }
}

TPassagemDadosIrpf::~TPassagemDadosIrpf()
{
    // The object must be destroyed on the thread that built it, because the pointer is per thread:
    // elsewhere this would clear another thread's pointer and leave the first with one to a dead
    // object.
    if (FDados->Externa)
        t_passagem = nullptr;
}

TPassagemDadosIrpf* TPassagemDadosIrpf::Atual()
{
    return t_passagem;
}

std::shared_ptr<const TRetratoDadosIrpf> TPassagemDadosIrpf::Retrato(const TAnoTrabalho& trabalho,
                                                                     const QString& ano)
{
    // An inner pass hands the request to the outermost one, so a year is read once however deep
    // the calls are nested.
    TPassagemDadosIrpf* dona = FDados->Externa || !t_passagem ? this : t_passagem;
    // A year's picture depends on the exercise worked on (its own year takes no folder set by
    // hand), so passes of two exercises keep one each.
    const QString chave = trabalho.Exercicio
                          + (trabalho.Preparacao ? QStringLiteral("p/") : QStringLiteral("/"))
                          + ano.trimmed();
    // This reference into the hash is held while RetratoDadosIrpf runs, so that call must not add
    // another picture to the same pass: an insertion can move the entries.
    auto& retrato = dona->FDados->Retratos[chave];
    if (!retrato)
        retrato = RetratoDadosIrpf(trabalho, ano);
    return retrato;
}

QString BuscaDiretorioXML(const TAnoTrabalho& trabalho, const QString& ano, const QString& cpf,
                          bool pastaDesejada, const TRetratoDadosIrpf* retrato)
{
    // A picture of another year is ignored, not refused: the lookup goes on with the pass's
    // picture or, when no pass is open, straight from the disk.
    if (!retrato || retrato->Ano() != ano.trimmed()) {
        TPassagemDadosIrpf* passagem = TPassagemDadosIrpf::Atual();
        if (!passagem)
            return BuscaDiretorioXMLSemRetrato(trabalho, ano, cpf, pastaDesejada);
        // (The picture of a pass is always of the year asked.)
        const std::shared_ptr<const TRetratoDadosIrpf> daPassagem =
            passagem->Retrato(trabalho, ano);
        // `daPassagem` keeps the picture alive while the inner call uses the bare pointer.
        return BuscaDiretorioXML(trabalho, ano, cpf, pastaDesejada, daPassagem.get());
    }
    const QString f = retrato->PastaPrograma();
    if (f == DiretorioIrpfNaoEncontrado() || Vazio(f))
        return {};
    if (!AnoDaBusca(trabalho, ano))
        return {};
    const QString dados = retrato->PastaDados().isEmpty() ? TIndiceDeclaracoes::PastaDados(f)
                                                          : retrato->PastaDados();
    if (Vazio(cpf))
        return dados + QLatin1Char('/');
    const QString digitos = TIndiceDeclaracoes::CpfValido(cpf);
    if (digitos.isEmpty())
        return {};
    // The taxpayer's folder from the listing: an absent one costs no look at the disk.
    const QString entrada = retrato->Entrada(digitos);
    const QString pasta =
        entrada.isEmpty() ? JuntarCaminho({dados, digitos}) : dados + QLatin1Char('/') + entrada;
    // The folder is as on disk: only the file's own name is resolved.
    if (!entrada.isEmpty()) {
        const QString usual = ResolverNaPasta(pasta, digitos + QStringLiteral("-0000000000.xml"));
        if (QFileInfo(usual).isFile())
            return usual;
    }
    const TIndiceDeclaracoes* indice = retrato->Indice();
    if (!indice)
        return {};
    const QString recibo = indice->NumeroRecibo(digitos);
    if (!recibo.isEmpty()) {
        const QString nome = digitos + QLatin1Char('-') + recibo + QStringLiteral(".xml");
        if (!entrada.isEmpty()) {
            const QString transmitida = ResolverNaPasta(pasta, nome);
            if (QFileInfo(transmitida).isFile())
                return transmitida;
        }
        // Tried even when the listing has no folder for the taxpayer, because this place lies
        // below the program folder and the listing doesn't speak for it.
        const QString antiga = ResolverCaminho(JuntarCaminho({f, digitos, nome}));
        if (QFileInfo(antiga).isFile())
            return antiga;
    }
    return pastaDesejada ? pasta + QLatin1Char('/') : QString();
}

std::shared_ptr<const TRetratoDadosIrpf> RetratoDadosIrpf(const TAnoTrabalho& trabalho,
                                                          const QString& ano)
{
    const QString f = PastaProgramaDaBusca(trabalho, ano);
    // The not-found text becomes an empty path, so the picture never takes it for a folder. Each
    // call reads anew; TPassagemDadosIrpf::Retrato is what keeps the result.
    return TRetratoDadosIrpf::Ler(ano, f == DiretorioIrpfNaoEncontrado() ? QString() : f);
}

bool getExisteDeclaracaoAtual(const TAnoTrabalho& trabalho, const QString& cpf)
{
    const QString pasta = PastaProgramaIrpf(trabalho, false);
    if (Vazio(pasta))
        return false;
    const auto indice = TIndiceDeclaracoes::Ler(pasta);
    // An index that can't be read counts as no declaration; the caller gets no error.
    if (!indice)
        return false;
    return !indice.Valor().ArquivoDeclaracao(cpf).isEmpty();
}

bool Irpf_Exer_Existe(const TAnoTrabalho& trabalho, int ano)
{
    const QString y = QString::number(ano);
    // A year outside the five is refused before GetIrpfPath, which would write to the
    // configuration.
    if (!AnoDaBusca(trabalho, y))
        return false;
    return IndiceTemDeclaracoes(GetIrpfPath(trabalho, y, false));
}

bool Irpf_ExerA_Existe(const TAnoTrabalho& trabalho)
{
    // Goes through DirIrpfDoAno, so it can start a disk search when the year has no saved folder
    // and the default one doesn't exist.
    return IndiceTemDeclaracoes(DIR_IRPF(trabalho, trabalho.Exercicio.toInt()));
}

bool Irpf_ExerB_Existe(const TAnoTrabalho& trabalho)
{
    return IndiceTemDeclaracoes(PastaProgramaIrpf(trabalho, true));
}

ResultadoSimples VerificaIRPFExercicioAtualInstalado(const TAnoTrabalho& trabalho)
{
    // Fails with an empty message in preparation, before any lookup that could search the disk.
    if (trabalho.Preparacao)
        return ResultadoSimples::Falha(QString());
    const QString e = trabalho.Exercicio;
    const QString anterior = QString::number(e.toInt() - 1);
    // Each folder is tested against its own year, since the exercise's lookup may return the
    // previous year's folder. The second lookup runs only when the first test fails.
    if (PastaTemProgramaIrpf(PastaProgramaIrpf(trabalho, false), e)
        || PastaTemProgramaIrpf(PastaProgramaIrpf(trabalho, true), anterior))
        return {};
    return ResultadoSimples::Falha(
        QStringLiteral("Não existe declaração de IRPF instalado nesse equipamento. \n"
                       "Efetue a instalação do IRPF e inclua os declarantes para "
                       "utilizar as rotinas de Análise de Caixa."));
}

Resultado<QString> RetornaReciboRetiticada(const TAnoTrabalho& trabalho, const QString& cpf)
{
    const QString digitos = TIndiceDeclaracoes::CpfValido(cpf);
    const QString pasta = PastaProgramaIrpf(trabalho, false);
    // An invalid CPF, a missing folder or a missing file gives an empty receipt, not an error.
    // Failure is kept for a file that exists but whose receipt can't be read.
    if (digitos.isEmpty() || Vazio(pasta))
        return QString();
    // For exercise 2025 the name is the CPF followed by "-IRPF-A-2025-2024-RETIF.DEC".
    const QString nome = digitos + QStringLiteral("-IRPF-A-") + trabalho.Exercicio
                         + QLatin1Char('-') + QString::number(trabalho.Exercicio.toInt() - 1)
                         + QStringLiteral("-RETIF.DEC");
    const QString arquivo =
        ResolverCaminho(JuntarCaminho({pasta, QStringLiteral("Transmitidas"), nome}));
    QFile f(arquivo);
    if (!QFileInfo(arquivo).isFile() || !f.open(QIODevice::ReadOnly))
        return QString();
    QByteArray linha = f.readLine();
    // The line ending is removed so that the length test below counts data only.
    while (linha.endsWith('\n') || linha.endsWith('\r'))
        linha.chop(1);
    const QString texto = DecodificarCp1252(linha);
    // The receipt takes positions 164 to 173 counting from zero, hence the minimum of 174
    // characters. On a shorter line mid() returns less or nothing without failing, so testing
    // afterwards is enough.
    const QString recibo = texto.mid(164, 10);
    if (texto.size() < 174 || recibo.trimmed().isEmpty()
        || TIndiceDeclaracoes::ReciboValido(recibo).isEmpty()) {
        RegistrarLog(QStringLiteral("LocalizacaoIrpf"), QStringLiteral("RetornaReciboRetiticada"),
                     QStringLiteral("Erro : recibo ilegível em ") + arquivo);
        return Resultado<QString>::Falha(
            QStringLiteral("Erro de leitura do rebico da retificação ref. ao Cpf:") + cpf);
    }
    // The file holds the ten characters without check digits; the two calculated ones are
    // appended.
    return recibo + DigitoRecibo(recibo);
}

QString calcularModulo11(const QString& digitos, const QString& pesos, int regra)
{
    const qsizetype n = digitos.size();
    long soma = 0;
    for (qsizetype k = 0; k < n; ++k) {
        const int d = digitos.at(k).digitValue();
        int peso = 0;
        // Without given weights they fall from n + 1 to 2: "123" gives 1*4 + 2*3 + 3*2 = 16, the
        // remainder is 5 and the digit 11 - 5 = 6.
        if (pesos.isEmpty())
            peso = static_cast<int>(n + 1 - k);
        else if (k < pesos.size())
            peso = pesos.at(k).digitValue();
        // A character that isn't a digit adds zero, and so does a position beyond the end of
        // `pesos`; neither is reported.
        soma += static_cast<long>(d < 0 ? 0 : d) * (peso < 0 ? 0 : peso);
    }
    // The value runs from 1 to 11, with 11 when the sum is a multiple of 11. Rule 2 turns 10 and
    // 11 into 0, rule 1 turns 10 into 0 and 11 into 1. Any other rule leaves them, and the result
    // then has two characters.
    long c = 11 - (soma % 11);
    if (regra == 2 && c > 9)
        c = 0;
    else if (regra == 1 && c == 10)
        c = 0;
    else if (regra == 1 && c == 11)
        c = 1;
    return QString::number(c);
}

QString DigitoRecibo(const QString& recibo)
{
    const QString d1 = calcularModulo11(recibo, QString(), 2);
    // The second digit is calculated over the number with the first one appended, so the order
    // matters. For "1234567890" the sums are 255 and 318, which give 9 and 1: "91".
    const QString d2 = calcularModulo11(recibo + d1, QString(), 2);
    return d1 + d2;
}

bool FiscorVersaoAnteriorDoExercicio(int e)
{
    const auto existe = [](const QString& pasta, const QString& arquivo) {
        return ArquivoExiste(JuntarCaminho({pasta, arquivo}));
    };
    // Both the folder and the file name change from year to year, so each exercise has its own
    // entry; an exercise not listed gives false.
    switch (e) {
    case 2017:
        return existe(DIR_P2016(), QStringLiteral("FiscorV8n.exe"))
               || existe(DIR_P2016(), QStringLiteral("FiscorV8.exe"));
    case 2016: return existe(DIR_P2015(), QStringLiteral("Fiscor_v7.exe"));
    case 2015: return existe(DIR_P2014(), QStringLiteral("Fiscor14.exe"));
    case 2014: return existe(DIR_P2013(), QStringLiteral("Fiscor13.exe"));
    case 2013: return existe(DIR_P2012(), QStringLiteral("Fiscor12.exe"));
    case 2012: return existe(DIR_P2011(), QStringLiteral("Fiscor11.exe"));
    default: return false;
    }
}

bool FiscorVersaoAnteriorExiste(const QString& ano)
{
    bool ok = false;
    const int y = ano.trimmed().toInt(&ok);
    if (!ok)
        return false;
    const QString p = QString::number(y - 1);
    const QString pasta = DIR_Exercicio(p);
    const auto existe = [&pasta](const QString& arquivo) {
        return ArquivoExiste(JuntarCaminho({pasta, arquivo}));
    };
    // Tried for every year before the special names: 2018 looks for "Fiscorv17.exe" in the folder
    // of 2017.
    if (existe(QStringLiteral("Fiscorv") + p.mid(2, 2) + QStringLiteral(".exe")))
        return true;
    if (ano.trimmed() == QStringLiteral("2018"))
        return existe(QStringLiteral("FiscorV9P.exe")) || existe(QStringLiteral("FiscorV9C.exe"))
               || existe(QStringLiteral("FiscorV9Cl.exe"))
               || existe(QStringLiteral("FiscorV9Ct.exe"));
    if (ano.trimmed() == QStringLiteral("2017"))
        return existe(QStringLiteral("FiscorV8n.exe")) || existe(QStringLiteral("FiscorV8.exe"));
    if (ano.trimmed() == QStringLiteral("2016"))
        return existe(QStringLiteral("Fiscor_v7.exe"));
    return false;
}

// Only builds the command: program, arguments and working folder. Outside Windows the year plays
// no part, so `pasta` alone decides which year's program runs.
TComandoIrpf ComandoProgramaIrpf(const QString& pasta, const QString& ano)
{
#ifdef Q_OS_WIN
    return {
        JuntarCaminho({pasta, QStringLiteral("IRPF") + ano + QStringLiteral(".EXE")}), {}, pasta};
#else
    Q_UNUSED(ano);
    QString java = ConfiguracoesMaquina()
                       .Ler(ChaveFerramentaIntegridade(), QStringLiteral("Java"))
                       .value_or(QString())
                       .trimmed();
    // Without a configured Java the bare command name is used, leaving the system to find it.
    if (java.isEmpty())
        java = QStringLiteral("java");
    return {
        java, {QStringLiteral("-jar"), JuntarCaminho({pasta, QStringLiteral("irpf.jar")})}, pasta};
#endif
}

bool IniciarProgramaIrpf(const QString& pasta, const QString& ano)
{
    const TComandoIrpf c = ComandoProgramaIrpf(pasta, ano);
    // The program's own folder is passed along as the working folder, and the answer of
    // WinExecAndWait is returned unchanged.
    return WinExecAndWait(c.Programa, c.Argumentos, 3, false, c.Pasta);
}
