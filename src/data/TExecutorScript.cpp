// Runs a script of named items on one connection, statement by statement.

#include "TExecutorScript.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <utility>

// Walks the steps of a script's first item depth first: a call recurses into the named item, a
// plain statement goes straight to the connection, and a host command loads a code table from an
// embedded file. One TResultadoScript is passed by reference through the whole walk and gathers
// the counts and the first error. The bool that the steps hand back means "go on", not
// "succeeded": Falhou decides it from the script's stop setting, and a false unwinds the nested
// items up to Executar.
void InicializarRecursosDados();

namespace {

// Table and column names cannot be bound as parameters and are pasted into the SQL text, so they
// must pass here first. A dotted or quoted name such as main.Tab is refused.
bool EhNomeSql(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

QString MensagemDe(const QSqlError& erro)
{
    // The database's own text is preferred; the general text serves when the driver gave none.
    const QString texto = erro.databaseText().isEmpty() ? erro.text() : erro.databaseText();
    return texto.trimmed();
}

}   // namespace

TExecutorScript::TExecutorScript(QSqlDatabase banco, TEventosScript eventos)
    : FBanco(std::move(banco)), FEventos(std::move(eventos))
{}

TResultadoScript TExecutorScript::Executar(const TScriptSql& script)
{
    TResultadoScript r;
    if (FEventos.FValidando)
        FEventos.FValidando(script.Nome());
    const ResultadoSimples valido = script.Validar();
    if (!valido) {
        // FFalhas stays 0 here because no statement ran; FInterrompido alone makes Ok() false.
        r.FInterrompido = true;
        r.FPrimeiroErro = valido.Erro();
        if (FEventos.FErro)
            FEventos.FErro(QString(), valido.Erro());
        return r;
    }
    if (FEventos.FAntesDeExecutar)
        FEventos.FAntesDeExecutar(script.Nome());
    if (FEventos.FExecutando)
        FEventos.FExecutando(script.Nome());
    // Only the first item is started; the others run when a Chamada step names them.
    ExecutarItem(script, script.Itens().constFirst(), r);
    return r;
}

bool TExecutorScript::ExecutarItem(const TScriptSql& script, const QString& item,
                                   TResultadoScript& r)
{
    for (const TPassoScript& passo : script.Passos(item)) {
        bool seguir = true;
        switch (passo.FTipo) {
        case TPassoScript::Tipo::Chamada: seguir = ExecutarItem(script, passo.FTexto, r); break;
        case TPassoScript::Tipo::ComandoHost:
            // The watcher hears of the command before it is parsed, so a malformed one is
            // announced here and then reported through FErro.
            if (FEventos.FComandoHost)
                FEventos.FComandoHost(passo.FTexto);
            seguir = CarregarTabela(script, passo.FTexto, r);
            break;
        case TPassoScript::Tipo::Comando: seguir = ExecutarComando(script, passo.FTexto, r); break;
        }
        if (!seguir)
            return false;
    }
    return true;
}

// Records one failure and returns whether the run may go on. With three failures in a script that
// does not stop, FFalhas ends at 3 and FPrimeiroErro keeps the first non-empty message.
bool TExecutorScript::Falhou(const TScriptSql& script, const QString& comando,
                             const QString& mensagem, TResultadoScript& r)
{
    ++r.FFalhas;
    if (r.FPrimeiroErro.isEmpty())
        r.FPrimeiroErro = mensagem;
    if (FEventos.FErro)
        FEventos.FErro(comando, mensagem);
    if (script.PararNoPrimeiroErro()) {
        r.FInterrompido = true;
        return false;
    }
    return true;
}

bool TExecutorScript::ExecutarComando(const TScriptSql& script, const QString& sql,
                                      TResultadoScript& r)
{
    QSqlQuery q(FBanco);
    if (!q.exec(sql))
        return Falhou(script, sql, MensagemDe(q.lastError()), r);
    ++r.FExecutados;
    return true;
}

// Host commands that fill or correct a code table from a file ":/dados/<file>" (UTF-8,
// ";"-separated, a header line naming the fields), every value bound as a parameter and an
// empty field stored as NULL:
//   carregar <Table> <file> <Column>=<field> ... [quando <field>=<value>]
//     inserts one row per line;
//   atualizar <Table> <file> <Column>=<field> ... onde <KeyColumn>=<field> [quando ...]
//     updates the row whose key column equals the line's field.
// With "quando", only the lines whose field holds that value.
bool TExecutorScript::CarregarTabela(const TScriptSql& script, const QString& comando,
                                     TResultadoScript& r)
{
    // There is no quoting, so no name or value may contain a blank. "carregar Tab cod.csv
    // Cod=codigo Nome=nome quando tipo=A" gives columns Cod and Nome, fields codigo and nome, and
    // the filter tipo = A.
    const QStringList partes = comando.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto invalido = [&](const QString& motivo) {
        return Falhou(script, comando,
                      QStringLiteral("Comando inválido no script: %1").arg(motivo), r);
    };
    // The least that can work is verb, table, file and one column pair.
    if (partes.size() < 4)
        return invalido(comando);
    const bool inserir = partes.at(0) == QLatin1String("carregar");
    if (!inserir && partes.at(0) != QLatin1String("atualizar"))
        return invalido(comando);
    const QString tabela = partes.at(1);
    const QString arquivo = partes.at(2);
    // Neither a slash nor a capital passes, which keeps the path built below directly under
    // :/dados.
    static const QRegularExpression nomeArquivo(QStringLiteral("^[a-z0-9_]+\\.csv$"));
    if (!EhNomeSql(tabela) || !nomeArquivo.match(arquivo).hasMatch())
        return invalido(comando);

    QStringList colunas;
    QStringList campos;
    QString chaveColuna;
    QString chaveCampo;
    QString filtroCampo;
    QString filtroValor;
    for (int i = 3; i < partes.size(); ++i) {
        const QString& p = partes.at(i);
        const bool clausula = p == QLatin1String("quando") || p == QLatin1String("onde");
        // A clause word at the very end has no pair after it; it falls through to the column parse
        // and is refused there for lacking "=".
        if (clausula && i + 1 < partes.size()) {
            const QStringList f = partes.at(i + 1).split(QLatin1Char('='));
            if (f.size() != 2)
                return invalido(comando);
            if (p == QLatin1String("onde")) {
                if (inserir || !EhNomeSql(f.at(0)))
                    return invalido(comando);
                chaveColuna = f.at(0);
                chaveCampo = f.at(1);
            } else {
                filtroCampo = f.at(0);
                filtroValor = f.at(1);
            }
            // Steps over the clause's pair, which would otherwise be taken for a column.
            ++i;
            continue;
        }
        const QStringList par = p.split(QLatin1Char('='));
        if (par.size() != 2 || !EhNomeSql(par.at(0)))
            return invalido(comando);
        colunas.append(par.at(0));
        campos.append(par.at(1));
    }
    // An update must name its key column, since the WHERE clause is built from it.
    if (colunas.isEmpty() || (!inserir && chaveColuna.isEmpty()))
        return invalido(comando);

    InicializarRecursosDados();
    QFile f(QStringLiteral(":/dados/") + arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return Falhou(script, comando,
                      QStringLiteral("Tabela de códigos não encontrada: %1").arg(arquivo), r);
    const QStringList linhas =
        QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (linhas.isEmpty())
        return invalido(arquivo);
    // Trimming drops the CR of a CR LF file, without which the last field name would not be found.
    const QStringList cabecalho = linhas.constFirst().trimmed().split(QLatin1Char(';'));
    // The key field goes last because its mark is the last one in the UPDATE. For "Nome=nome onde
    // Cod=codigo" and the header "codigo;nome", indices becomes 1, 0, matching "SET Nome = ? WHERE
    // Cod = ?".
    QStringList camposUsados = campos;
    if (!inserir)
        camposUsados.append(chaveCampo);
    QList<int> indices;
    for (const QString& campo : std::as_const(camposUsados)) {
        const int k = int(cabecalho.indexOf(campo));
        if (k < 0)
            return invalido(campo);
        indices.append(k);
    }
    // The -1 for no filter must be told apart from a field missing in the header, which is an
    // error; otherwise a misspelt filter would let all lines through.
    const int indiceFiltro = filtroCampo.isEmpty() ? -1 : int(cabecalho.indexOf(filtroCampo));
    if (!filtroCampo.isEmpty() && indiceFiltro < 0)
        return invalido(filtroCampo);

    QString sql;
    if (inserir) {
        QStringList marcas;
        for (int i = 0; i < colunas.size(); ++i)
            marcas.append(QStringLiteral("?"));
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(tabela, colunas.join(QStringLiteral(", ")),
                       marcas.join(QStringLiteral(", ")));
    } else {
        QStringList atribuicoes;
        for (const QString& c : std::as_const(colunas))
            atribuicoes.append(c + QStringLiteral(" = ?"));
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                  .arg(tabela, atribuicoes.join(QStringLiteral(", ")), chaveColuna);
    }
    // Prepared once and run again for each line with new values.
    QSqlQuery q(FBanco);
    if (!q.prepare(sql))
        return Falhou(script, sql, MensagemDe(q.lastError()), r);
    for (int l = 1; l < linhas.size(); ++l) {
        QString linha = linhas.at(l);
        // Only the CR is cut, so blanks in the last field are kept as data.
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        const QStringList valores = linha.split(QLatin1Char(';'));
        // Empty fields count: "01;" has two, the second empty. The check comes before the filter
        // so that the indices below stay in range, which means a malformed line fails even if the
        // filter would have skipped it.
        if (valores.size() != cabecalho.size()) {
            if (!Falhou(script, comando,
                        QStringLiteral("%1, linha %2: número de campos errado.")
                            .arg(arquivo)
                            .arg(l + 1),
                        r))
                return false;
            continue;
        }
        if (indiceFiltro >= 0 && valores.at(indiceFiltro) != filtroValor)
            continue;
        for (int i = 0; i < indices.size(); ++i) {
            const QString& v = valores.at(indices.at(i));
            // An empty key field also becomes NULL, and since "= NULL" matches nothing in SQL,
            // that line ends in the row check below.
            q.bindValue(i, v.isEmpty() ? QVariant() : QVariant(v));
        }
        if (!q.exec()) {
            if (!Falhou(script, QStringLiteral("%1 (%2, linha %3)").arg(sql, arquivo).arg(l + 1),
                        MensagemDe(q.lastError()), r))
                return false;
            continue;
        }
        // Exactly one row must be reported as changed. A key shared by two rows also counts as a
        // failure, and its changes stay, as nothing is rolled back here.
        if (!inserir && q.numRowsAffected() != 1) {
            if (!Falhou(script, comando,
                        QStringLiteral("%1, linha %2: nenhuma linha de %3 com essa chave.")
                            .arg(arquivo)
                            .arg(l + 1)
                            .arg(tabela),
                        r))
                return false;
            continue;
        }
        ++r.FExecutados;
    }
    // Reached even after failed lines when the script does not stop on errors; the failures show
    // in r.
    return true;
}
