// Windows profile INI files read and written without disturbing what we do not change.

#include "ArquivoIni.h"

#include "Cp1252.h"
#include "GravacaoSegura.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Keeps a profile file as a list of lines, each with its text, its own line ending and the section
// and key read from it, so that joining the list again reproduces whatever was not changed.
// Carregar settles the encoding and CarregarTexto cuts the lines; Ler and the other lookups go
// over that list, ignoring letter case. Gravar and the deletions edit it through Inserir and
// Remover, which keep a missing final line break missing. Nothing reaches the disk until Salvar
// encodes the joined text.
const QByteArray BOM = QByteArrayLiteral("\xEF\xBB\xBF");

bool MesmoNome(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The value of a "key=value" line: trimmed, and without one pair of enclosing quotes, as the
// Windows profile routines give it.
QString ValorDaLinha(const QString& texto)
{
    const qsizetype igual = texto.indexOf(QLatin1Char('='));
    QString v = texto.mid(igual + 1).trimmed();
    // A lone quote is a single character and stays. With two pairs, as in ""a"", just the outer
    // one goes and "a" keeps its quotes.
    if (v.size() >= 2) {
        const QChar a = v.front();
        if ((a == QLatin1Char('"') || a == QLatin1Char('\'')) && v.back() == a)
            v = v.mid(1, v.size() - 2);
    }
    return v;
}

// A value as it must be written so that reading it back gives the same text.
QString ValorParaGravar(QString valor)
{
    // An entry is one line, so each break character becomes a space and a CR LF pair becomes two.
    // This comes before the ends are tested, so a value that ended in a break is quoted like one
    // that ended in a space.
    valor.replace(QLatin1Char('\r'), QLatin1Char(' '));
    valor.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (valor.isEmpty())
        return valor;
    const QChar a = valor.front();
    const QChar z = valor.back();
    const bool aspas = a == QLatin1Char('"') || a == QLatin1Char('\'');
    // Reading trims the value and strips one pair of quotes, so text that would lose something
    // gets an outer pair to lose instead: "x" with its quotes is written ""x"" and read back as
    // "x".
    if (a.isSpace() || z.isSpace() || (aspas && valor.size() >= 2 && z == a))
        return QLatin1Char('"') + valor + QLatin1Char('"');
    return valor;
}

}   // namespace

// A failure returns before the lines or the encoding flags are touched, so a document loaded
// earlier stays as it was.
ResultadoSimples TArquivoIni::Carregar(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    if (!info.exists()) {
        CarregarTexto(QString());
        FUtf8 = false;
        FBom = false;
        return {};
    }
    const auto falha = [&arquivo] {
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(arquivo));
    };
    QFile f(arquivo);
    if (info.isDir() || !f.open(QIODevice::ReadOnly))
        return falha();
    const QByteArray bytes = f.readAll();
    // readAll reports no failure by itself; without this test a partial read would pass for the
    // whole file, and the next Salvar would drop the rest.
    if (f.error() != QFileDevice::NoError)
        return falha();
    const bool utf8 = EhUtf8Valido(bytes);
    FBom = utf8 && bytes.startsWith(BOM);
    // Plain ASCII is valid UTF-8 too, but the programs that share these files write ANSI: such
    // a file stays Windows-1252 when we add accented text to it.
    bool temNaoAscii = false;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            temNaoAscii = true;
            break;
        }
    }
    // A file with just "x=1" gets false here and is saved as Windows-1252; one with "é" stored as
    // C3 A9 gets true and is saved as UTF-8.
    FUtf8 = utf8 && (FBom || temNaoAscii);
    CarregarTexto(DecodificarAnsiOuUtf8(bytes));
    return {};
}

// Replaces the lines but leaves FUtf8 and FBom alone, so a caller that parses its own text saves
// in whatever encoding those flags already hold.
void TArquivoIni::CarregarTexto(const QString& conteudo)
{
    FLinhas.clear();
    FFimDeLinha = QStringLiteral("\r\n");
    bool fimVisto = false;
    QString secao;
    qsizetype inicio = 0;
    while (inicio < conteudo.size()) {
        Linha l;
        qsizetype quebra = conteudo.indexOf(QLatin1Char('\n'), inicio);
        if (quebra < 0) {
            l.texto = conteudo.mid(inicio);
            inicio = conteudo.size();
        } else {
            qsizetype fimTexto = quebra;
            // For "a=1\r\nb=2" the break is at 4 and the text ends at 3, so the line keeps "a=1"
            // with the ending "\r\n"; "b=2" then has no ending.
            if (fimTexto > inicio && conteudo.at(fimTexto - 1) == QLatin1Char('\r'))
                --fimTexto;
            l.texto = conteudo.mid(inicio, fimTexto - inicio);
            l.fim = conteudo.mid(fimTexto, quebra + 1 - fimTexto);
            inicio = quebra + 1;
            if (!fimVisto) {
                // The first ending found becomes the one given to inserted lines; a text without
                // any break uses CR LF.
                FFimDeLinha = l.fim;
                fimVisto = true;
            }
        }
        const QString t = l.texto.trimmed();
        // Text after the bracket is ignored: "[ Geral ] x" opens the section "Geral". The name is
        // set before l.secao is filled, so a header belongs to its own section.
        if (t.startsWith(QLatin1Char('[')) && t.indexOf(QLatin1Char(']')) > 0) {
            l.ehSecao = true;
            secao = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
        } else if (!t.startsWith(QLatin1Char(';'))) {
            const qsizetype igual = l.texto.indexOf(QLatin1Char('='));
            // A line that begins with "=" has no key; it is kept in the text but no lookup finds
            // it.
            if (igual > 0)
                l.chave = l.texto.left(igual).trimmed();
        }
        l.secao = secao;
        FLinhas.push_back(std::move(l));
    }
    FFinalComQuebra = FLinhas.empty() || !FLinhas.back().fim.isEmpty();
}

// Gives the first header with the name, or -1. The name is compared as given, so callers trim it
// first.
int TArquivoIni::IndiceSecao(const QString& secao) const
{
    for (std::size_t i = 0; i < FLinhas.size(); ++i) {
        if (FLinhas[i].ehSecao && MesmoNome(FLinhas[i].secao, secao))
            return static_cast<int>(i);
    }
    return -1;
}

// Matches by the section stored in each line, so entries under a repeated header of the same name
// are found too. Of duplicate keys the first wins.
int TArquivoIni::IndiceChave(const QString& secao, const QString& chave) const
{
    if (chave.trimmed().isEmpty())
        return -1;
    for (std::size_t i = 0; i < FLinhas.size(); ++i) {
        const Linha& l = FLinhas[i];
        if (!l.ehSecao && !l.chave.isEmpty() && MesmoNome(l.secao, secao.trimmed())
            && MesmoNome(l.chave, chave.trimmed()))
            return static_cast<int>(i);
    }
    return -1;
}

QString TArquivoIni::Ler(const QString& secao, const QString& chave, const QString& padrao) const
{
    // The default stands in for an absent key alone: "key=" gives an empty text.
    const int i = IndiceChave(secao, chave);
    return i < 0 ? padrao : ValorDaLinha(FLinhas[static_cast<std::size_t>(i)].texto);
}

bool TArquivoIni::ExisteChave(const QString& secao, const QString& chave) const
{
    return IndiceChave(secao, chave) >= 0;
}

bool TArquivoIni::ExisteSecao(const QString& secao) const
{
    return IndiceSecao(secao.trimmed()) >= 0;
}

QStringList TArquivoIni::Secoes() const
{
    QStringList r;
    for (const Linha& l : FLinhas) {
        if (l.ehSecao && !r.contains(l.secao, Qt::CaseInsensitive))
            r << l.secao;
    }
    return r;
}

QStringList TArquivoIni::Chaves(const QString& secao) const
{
    QStringList r;
    for (const Linha& l : FLinhas) {
        if (!l.ehSecao && !l.chave.isEmpty() && MesmoNome(l.secao, secao.trimmed())
            && !r.contains(l.chave, Qt::CaseInsensitive))
            r << l.chave;
    }
    return r;
}

// The position may run from 0 to the number of lines. Adding "y=2" after an unterminated "x=1"
// gives "x=1" the break and leaves "y=2" without one.
void TArquivoIni::Inserir(int posicao, Linha linha)
{
    const auto pos = static_cast<std::size_t>(posicao);
    linha.fim = FFimDeLinha;
    if (pos == FLinhas.size() && !FLinhas.empty() && FLinhas.back().fim.isEmpty()) {
        // The file ended without a line break: it still does, after the new line.
        FLinhas.back().fim = FFimDeLinha;
        linha.fim.clear();
    }
    FLinhas.insert(FLinhas.begin() + posicao, std::move(linha));
}

void TArquivoIni::Remover(int inicio, int quantidade)
{
    if (quantidade <= 0)
        return;
    const auto fim = static_cast<std::size_t>(inicio + quantidade);
    // Must be worked out before the erase, which takes away the line it looks at.
    const bool ultimaSemQuebra = fim == FLinhas.size() && FLinhas.back().fim.isEmpty();
    FLinhas.erase(FLinhas.begin() + inicio, FLinhas.begin() + inicio + quantidade);
    if (ultimaSemQuebra && !FLinhas.empty())
        FLinhas.back().fim.clear();
}

void TArquivoIni::Gravar(const QString& secao, const QString& chave, const QString& valor)
{
    const QString nomeSecao = secao.trimmed();
    const QString nomeChave = chave.trimmed();
    if (nomeChave.isEmpty())
        return;
    const QString texto = ValorParaGravar(valor);

    const int i = IndiceChave(nomeSecao, nomeChave);
    if (i >= 0) {
        // Keep the key's spelling and the spacing around "=" as found.
        Linha& l = FLinhas[static_cast<std::size_t>(i)];
        const qsizetype igual = l.texto.indexOf(QLatin1Char('='));
        // Replaces what follows the spacing: in "Porta = 10" the value starts at 8, so writing 20
        // gives "Porta = 20". A comment behind the value counts as part of it and goes too.
        qsizetype inicioValor = igual + 1;
        while (inicioValor < l.texto.size() && l.texto.at(inicioValor).isSpace())
            ++inicioValor;
        l.texto = l.texto.left(inicioValor) + texto;
        return;
    }

    Linha nova;
    nova.secao = nomeSecao;
    nova.chave = nomeChave;
    nova.texto = nomeChave + QLatin1Char('=') + texto;

    const int s = nomeSecao.isEmpty() ? -1 : IndiceSecao(nomeSecao);
    if (s < 0 && !nomeSecao.isEmpty()) {
        Linha cabecalho;
        cabecalho.ehSecao = true;
        cabecalho.secao = nomeSecao;
        cabecalho.texto = QLatin1Char('[') + nomeSecao + QLatin1Char(']');
        // The header goes in first; if the file had no final break, the entry's insertion then
        // gives the header its break and ends the file without one.
        Inserir(static_cast<int>(FLinhas.size()), std::move(cabecalho));
        Inserir(static_cast<int>(FLinhas.size()), std::move(nova));
        FFinalComQuebra = FLinhas.back().fim.size() > 0;
        return;
    }

    // After the last entry of the section (keys before the first section when it has no name).
    int ultima = s;
    // With no section name s is -1, so the search starts at the first line. For "[A]", "x=1", a
    // blank line and "[B]", ultima is 1 and the new key goes to 2, above the blank line.
    for (int k = s + 1; k < static_cast<int>(FLinhas.size()); ++k) {
        const Linha& l = FLinhas[static_cast<std::size_t>(k)];
        if (l.ehSecao)
            break;
        if (!l.chave.isEmpty())
            ultima = k;
    }
    Inserir(ultima + 1, std::move(nova));
    FFinalComQuebra = FLinhas.back().fim.size() > 0;
}

void TArquivoIni::ApagarChave(const QString& secao, const QString& chave)
{
    // Removes each duplicate, since otherwise the next one would become the value read. The index
    // is looked up again because a removal shifts the lines.
    for (int i = IndiceChave(secao, chave); i >= 0; i = IndiceChave(secao, chave))
        Remover(i, 1);
    FFinalComQuebra = FLinhas.empty() || !FLinhas.back().fim.isEmpty();
}

void TArquivoIni::ApagarSecao(const QString& secao)
{
    // Takes each block with this name, from its header to the line before the next header,
    // comments and blank lines included.
    for (int s = IndiceSecao(secao.trimmed()); s >= 0; s = IndiceSecao(secao.trimmed())) {
        int fim = s + 1;
        while (fim < static_cast<int>(FLinhas.size())
               && !FLinhas[static_cast<std::size_t>(fim)].ehSecao)
            ++fim;
        Remover(s, fim - s);
    }
    FFinalComQuebra = FLinhas.empty() || !FLinhas.back().fim.isEmpty();
}

QString TArquivoIni::Texto() const
{
    QString r;
    for (const Linha& l : FLinhas)
        r += l.texto + l.fim;
    return r;
}

ResultadoSimples TArquivoIni::Salvar(const QString& arquivo, AcessoArquivo acesso)
{
    const QString texto = Texto();
    const QByteArray bytes =
        FUtf8 ? (FBom ? BOM : QByteArray()) + texto.toUtf8() : CodificarCp1252(texto);
    return GravarArquivoAtomico(arquivo, bytes, acesso);
}
