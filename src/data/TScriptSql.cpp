// A SQL script with named items, read from the program's resources.

#include "TScriptSql.h"

#include <QFile>
#include <QSet>

#include <functional>

// Turns a script's text into named items, each a list of steps. Carregar registers the embedded
// resources through the function declared here, reads the file and hands the text to DeTexto,
// which cuts it into items by marker lines and passes each body to DividirPassosSql. That splitter
// scans character by character and uses TEstadoGatilho to decide whether a ";" ends a statement.
// Validar is a separate step for the caller: parsing alone does not check that called items exist.
void InicializarRecursosDados();

namespace {

// Digits, "_" and "$" count as part of a word, so END_DATE is read as one word and not taken for
// END.
bool EhLetraDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Tracks the words of the statement being read to tell a trigger (whose body holds ";")
// from any other statement.
struct TEstadoGatilho
{
    // Words seen so far in the statement; the first three decide whether it is a trigger.
    int palavras = 0;
    // True while the opening words can still turn out to be CREATE [TEMP] TRIGGER.
    bool criar = false;
    bool gatilho = false;
    bool corpo = false;
    // CASE expressions still open inside the body; each uses up one END.
    int casos = 0;
    // The END that closes the body has been read, so the next ";" ends the statement.
    bool fim = false;

    // Takes the words in order, without those in quotes or comments. For CREATE TRIGGER t ...
    // BEGIN SELECT CASE WHEN a THEN 1 END; END; the CASE raises casos to 1, the first END brings
    // it back to 0 and the second sets fim.
    void Palavra(const QString& p)
    {
        const QString w = p.toUpper();
        ++palavras;
        if (palavras == 1) {
            criar = w == QLatin1String("CREATE");
            return;
        }
        // TRIGGER is word 2, or word 3 after TEMP or TEMPORARY. Any other word there, as in CREATE
        // TABLE, rules a trigger out for the rest of the statement.
        if (criar && !gatilho && palavras <= 3) {
            if (w == QLatin1String("TRIGGER"))
                gatilho = true;
            else if (w != QLatin1String("TEMP") && w != QLatin1String("TEMPORARY"))
                criar = false;
            return;
        }
        if (!gatilho || fim)
            return;
        // Until BEGIN nothing is counted, so a CASE ... END in the trigger's WHEN clause does not
        // upset the balance.
        if (!corpo) {
            corpo = w == QLatin1String("BEGIN");
            return;
        }
        if (w == QLatin1String("CASE"))
            ++casos;
        else if (w == QLatin1String("END")) {
            if (casos > 0)
                --casos;
            else
                fim = true;
        }
    }
    bool TerminaEmPontoEVirgula() const { return !gatilho || fim; }
};

bool SoComentarioOuEspaco(const QString& s)
{
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            while (i < n && s.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            const int f = s.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed block comment runs to the end of the text.
            i = f < 0 ? n : f + 2;
        } else {
            return false;
        }
    }
    return true;
}

}   // namespace

QList<TPassoScript> DividirPassosSql(const QString& texto, int linhaInicial)
{
    QList<TPassoScript> passos;
    const int n = texto.size();
    int linha = linhaInicial;
    int inicio = 0;   // start of the statement being read
    int linhaInicio = linha;
    bool vazio = true;   // nothing but blanks and comments since `inicio`
    bool inicioDeLinha = true;
    TEstadoGatilho gatilho;

    // Ends the statement at `fim`, exclusive, and resets the state for the next one. In "x;;" the
    // second ";" opens and closes an empty statement, which is dropped here.
    auto fecharComando = [&](int fim) {
        const QString s = texto.mid(inicio, fim - inicio).trimmed();
        if (!s.isEmpty() && !SoComentarioOuEspaco(s))
            passos.append({TPassoScript::Tipo::Comando, s, linhaInicio});
        gatilho = TEstadoGatilho();
        vazio = true;
    };

    int i = 0;
    while (i < n) {
        const QChar c = texto.at(i);
        // Both conditions matter: an "@" inside a statement, or after other text on its line, is
        // ordinary SQL. Blanks before it are allowed.
        if (vazio && inicioDeLinha && (c == QLatin1Char('@') || c == QLatin1Char('!'))) {
            int f = texto.indexOf(QLatin1Char('\n'), i);
            if (f < 0)
                f = n;
            const QString corpo = texto.mid(i + 1, f - i - 1).trimmed();
            passos.append({c == QLatin1Char('@') ? TPassoScript::Tipo::Chamada
                                                 : TPassoScript::Tipo::ComandoHost,
                           corpo, linha});
            // Stops on the line break, not after it, so the branch below counts the line and marks
            // a new line start.
            i = f;
            inicio = f;
            continue;
        }
        if (c == QLatin1Char('\n')) {
            ++linha;
            inicioDeLinha = true;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        inicioDeLinha = false;
        if (c == QLatin1Char('-') && i + 1 < n && texto.at(i + 1) == QLatin1Char('-')) {
            while (i < n && texto.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && texto.at(i + 1) == QLatin1Char('*')) {
            const int f = texto.indexOf(QLatin1String("*/"), i + 2);
            const int fim = f < 0 ? n : f + 2;
            // The jump skips the newline branch, so the breaks inside the comment are counted here
            // to keep FLinha right.
            linha += int(QStringView(texto).mid(i, fim - i).count(QLatin1Char('\n')));
            i = fim;
            continue;
        }
        // The first real character fixes where the statement begins, so comments above it are left
        // out of its text and linhaInicio points at the SQL itself.
        if (vazio) {
            vazio = false;
            inicio = i;
            linhaInicio = linha;
        }
        // Literals and quoted names are skipped whole, so a ";", "--" or END inside them has no
        // effect.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')
            || c == QLatin1Char('[')) {
            const QChar fecho = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            while (i < n) {
                const QChar d = texto.at(i);
                if (d == QLatin1Char('\n'))
                    ++linha;
                if (d == fecho) {
                    // A doubled quote inside the literal is one quote character.
                    if (fecho != QLatin1Char(']') && i + 1 < n && texto.at(i + 1) == fecho) {
                        // 'a''b' is thus one literal. Brackets have no such doubling and close at
                        // the first "]".
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            // Passes the closing quote. With an unclosed literal i ends at n + 1, which also stops
            // the outer loop, and the rest of the text becomes the last statement.
            ++i;
            continue;
        }
        if (EhLetraDeNome(c)) {
            int f = i;
            while (f < n && EhLetraDeNome(texto.at(f)))
                ++f;
            gatilho.Palavra(texto.mid(i, f - i));
            i = f;
            continue;
        }
        // A ";" inside a trigger body falls through and stays in the text.
        if (c == QLatin1Char(';') && gatilho.TerminaEmPontoEVirgula()) {
            fecharComando(i);
            ++i;
            inicio = i;
            continue;
        }
        ++i;
    }
    // The last statement may come without its ";".
    if (!vazio)
        fecharComando(n);
    return passos;
}

Resultado<TScriptSql> TScriptSql::Carregar(const QString& nome)
{
    InicializarRecursosDados();
    QFile arquivo(QStringLiteral(":/sql/") + nome + QStringLiteral(".sql"));
    if (!arquivo.open(QIODevice::ReadOnly))
        return Resultado<TScriptSql>::Falha(
            QStringLiteral("O script \"%1\" não existe nos recursos do programa.").arg(nome));
    return DeTexto(nome, QString::fromUtf8(arquivo.readAll()));
}

// Marker lines are recognised before any SQL is parsed, so one of them closes the current item
// wherever it stands.
Resultado<TScriptSql> TScriptSql::DeTexto(const QString& nome, const QString& texto)
{
    const QString marcaItem = QStringLiteral("--! item:");
    const QString marcaOpcoes = QStringLiteral("--! opcoes:");
    TScriptSql script;
    script.FNome = nome;
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    QString itemAtual;
    QString corpo;
    int linhaCorpo = 0;
    // Does nothing before the first marker, when no item is open yet.
    auto fecharItem = [&]() {
        if (!itemAtual.isEmpty())
            script.FPassos.insert(itemAtual, DividirPassosSql(corpo, linhaCorpo));
    };
    for (int i = 0; i < linhas.size(); ++i) {
        const QString linha = linhas.at(i).trimmed();
        if (linha.startsWith(marcaItem)) {
            fecharItem();
            itemAtual = linha.mid(marcaItem.size()).trimmed();
            if (itemAtual.isEmpty() || script.FPassos.contains(itemAtual)
                || script.FItens.contains(itemAtual))
                return Resultado<TScriptSql>::Falha(
                    QStringLiteral("Script \"%1\", linha %2: item sem nome ou repetido.")
                        .arg(nome)
                        .arg(i + 1));
            script.FItens.append(itemAtual);
            corpo.clear();
            linhaCorpo = i + 2;
            continue;
        }
        // Before the first item only options, comments and blank lines are accepted. An options
        // line inside an item is a plain SQL comment and sets nothing.
        if (itemAtual.isEmpty()) {
            if (linha.startsWith(marcaOpcoes)) {
                const QStringList opcoes =
                    linha.mid(marcaOpcoes.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                for (const QString& o : opcoes) {
                    if (o == QLatin1String("PararNoPrimeiroErro"))
                        script.FPararNoPrimeiroErro = true;
                    else if (o == QLatin1String("Eventos"))
                        script.FComEventos = true;
                    else
                        return Resultado<TScriptSql>::Falha(
                            QStringLiteral("Script \"%1\": opção desconhecida \"%2\".")
                                .arg(nome, o));
                }
            } else if (!linha.isEmpty() && !linha.startsWith(QLatin1String("--"))) {
                return Resultado<TScriptSql>::Falha(
                    QStringLiteral("Script \"%1\", linha %2: texto fora de um item.")
                        .arg(nome)
                        .arg(i + 1));
            }
            continue;
        }
        // Adds the line untrimmed, so a literal spanning several lines keeps its indentation.
        corpo += linhas.at(i);
        corpo += QLatin1Char('\n');
    }
    // The last item has no marker after it to close it.
    fecharItem();
    if (script.FItens.isEmpty())
        return Resultado<TScriptSql>::Falha(
            QStringLiteral("O script \"%1\" não tem nenhum item.").arg(nome));
    return script;
}

const QList<TPassoScript>& TScriptSql::Passos(const QString& item) const
{
    // Static, so the reference returned for an unknown item stays valid. Other references last as
    // long as the script.
    static const QList<TPassoScript> nenhum;
    const auto it = FPassos.constFind(item);
    return it == FPassos.cend() ? nenhum : *it;
}

ResultadoSimples TScriptSql::Validar() const
{
    // Depth-first walk from every item: a call to a missing item or back into an item being
    // walked is an error.
    QSet<QString> prontos;
    // The path from the starting item to the one being visited. If A calls B and B calls A, it
    // holds A, B when A comes up again, and that is the error.
    QStringList pilha;
    std::function<ResultadoSimples(const QString&)> visitar = [&](const QString& item) {
        // An item called from several places is walked once.
        if (prontos.contains(item))
            return ResultadoSimples();
        if (pilha.contains(item))
            return ResultadoSimples::Falha(
                QStringLiteral("Script \"%1\": o item \"%2\" chama a si mesmo.").arg(FNome, item));
        pilha.append(item);
        for (const TPassoScript& p : Passos(item)) {
            if (p.FTipo != TPassoScript::Tipo::Chamada)
                continue;
            // Checked before the visit, because Passos answers an unknown item with an empty list
            // and the bad call would pass unnoticed.
            if (!FPassos.contains(p.FTexto))
                return ResultadoSimples::Falha(
                    QStringLiteral("Script \"%1\", linha %2: o item \"%3\" não existe.")
                        .arg(FNome)
                        .arg(p.FLinha)
                        .arg(p.FTexto));
            const ResultadoSimples r = visitar(p.FTexto);
            if (!r)
                return r;
        }
        pilha.removeLast();
        prontos.insert(item);
        return ResultadoSimples();
    };
    // Starts from every item, so those the first one does not reach are checked too.
    for (const QString& item : FItens) {
        const ResultadoSimples r = visitar(item);
        if (!r)
            return r;
    }
    return ResultadoSimples();
}
