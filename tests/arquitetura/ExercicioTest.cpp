// The areas that are given their exercise year (AreasComExercicio.txt) never read the
// process-wide year model nor reach the data module but through that value: no year model
// function, no yearly folder of the model, no program-wide data module (dm(), Tdm::Instancia()),
// no connection that follows the model's year, no TExercicio::DoModelo. The few files of the
// program's start-up and of the model's own definition listed in InicioComModelo.txt may, each
// with its reason.

#include "ImpressaoQt.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The listed areas: one name a line; blank lines and "#" comments left out.
QStringList AreasListadas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList areas;
    while (!f.atEnd()) {
        const QString linha = QString::fromUtf8(f.readLine()).section(u'#', 0, 0).trimmed();
        if (!linha.isEmpty())
            areas << linha;
    }
    return areas;
}

// The text of a C++ file without its comments (string contents kept: none of the names below
// stands in one).
QString SemComentarios(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral(R"(/\*.*?\*/|//[^\n]*)"),
                                       QRegularExpression::DotMatchesEverythingOption);
    // Each comment becomes blanks, its line breaks kept, so the line numbers stay.
    QString r = texto;
    for (auto it = re.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i)
            r[i] = texto.at(i) == u'\n' ? u'\n' : u' ';
    }
    return r;
}

// What a given-year area may not use.
const QRegularExpression& ReFachada()
{
    static const QRegularExpression re(QStringLiteral(
        R"(\b(PROXIMO_EXERCICIO|ATUAL_EXERCICIO|ATUAL_ANOBASE|ANOBASE_ANTERIOR|)"
        R"(ANO_PARA_DIRETORIOS|ANOBASE_VARIAVEL|AnoExer[A-F]|AnoBase[A-G]|DIR_P|)"
        R"(DIR_P_AnoExer[A-F]|DIR_PSelecionado|DIR_IRPF|DIR_IRPFOLD|DIR_SYNC|)"
        R"(AnoTrabalhoDoModelo|VerificaIRPFExercicioAtualInstalado|)"
        R"(FiscorVersaoAnteriorExiste|PastaConfigGraficos|ArquivoConfigGraficosPadrao|)"
        R"(ChavesDeControleCriadas|CriaRegistroCaptcha|ChaveCaptcha|CaminhoMarcaPendente|)"
        R"(Carrega(UF|NatOcupacao|Grupo)|VerificarFerramentaIntegridade|)"
        R"(ConsultarVersaoPreparacao|dm)\s*\(\s*\))"
        R"(|\bDIR_IRPFOLD\b)"
        // The output folders' one-argument form (the CPF alone, whatever calls or parentheses
        // give it); the form that is also given the exercise passes.
        R"(|\bDiretorioGravacao(PDFs|XLS)\s*\((?:[^,()]|(?<par>\((?:[^()]|(?&par))*\)))*\))"
        R"(|\b(AtualizaPlataformaRefs|DefinirModoExibir)\b|\bTdm::Instancia\b)"
        R"(|\bTExercicio::DoModelo\b|\bEConexao::(cn|cnDinamica|cnTabelaPreco1?)\b)"));
    return re;
}

// The start-up files that may use the year model: "<path below src> # why" a line. An entry
// without its reason, or naming no file, is an error of the list.
struct TPermitidos
{
    QStringList Arquivos;
    QStringList Erros;
};

TPermitidos ArquivosPermitidos(const QString& arquivo, const QString& raizSrc)
{
    TPermitidos p;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return p;
    const QDir raiz(raizSrc);
    while (!f.atEnd()) {
        const QString linha = QString::fromUtf8(f.readLine()).trimmed();
        if (linha.isEmpty() || linha.startsWith(u'#'))
            continue;
        const QString caminho = linha.section(u'#', 0, 0).trimmed();
        if (linha.section(u'#', 1).trimmed().isEmpty())
            p.Erros << QStringLiteral("%1: falta o motivo na lista de início").arg(caminho);
        else if (!QFileInfo(raiz.filePath(caminho)).isFile())
            p.Erros << QStringLiteral("%1: o arquivo da lista de início não existe").arg(caminho);
        p.Arquivos << caminho;
    }
    return p;
}

// One line per use in the areas' folders below `raizSrc`: "reports/X.cpp:12: ATUAL_ANOBASE()".
// The `permitidos` files (paths below `raizSrc`) are left out; one of them that no longer uses
// the model is named, so the list stays as short as the start-up needs.
QStringList UsosDaFachada(const QString& raizSrc, const QStringList& areas,
                          const QStringList& permitidos = {})
{
    QStringList erros;
    QStringList permitidosSemUso = permitidos;
    const QDir raiz(raizSrc);
    for (const QString& area : areas) {
        if (!QFileInfo(raiz.filePath(area)).isDir()) {
            erros << QStringLiteral("%1: a área listada não existe").arg(area);
            continue;
        }
        QStringList arquivos;
        QDirIterator it(raiz.filePath(area), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            arquivos << it.next();
        arquivos.sort();
        for (const QString& arquivo : std::as_const(arquivos)) {
            QFile f(arquivo);
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
                erros << QStringLiteral("%1: não foi possível ler")
                             .arg(raiz.relativeFilePath(arquivo));
                continue;
            }
            const QString relativo = raiz.relativeFilePath(arquivo);
            const QString texto = SemComentarios(QString::fromUtf8(f.readAll()));
            if (permitidos.contains(relativo)) {
                if (ReFachada().match(texto).hasMatch())
                    permitidosSemUso.removeAll(relativo);
                continue;
            }
            // Over the whole text, so that a call broken over lines is found (at its first line).
            qsizetype inicio = 0;
            int linha = 1;
            for (auto m = ReFachada().globalMatch(texto); m.hasNext();) {
                const QRegularExpressionMatch uso = m.next();
                linha += int(
                    QStringView(texto).sliced(inicio, uso.capturedStart() - inicio).count(u'\n'));
                inicio = uso.capturedStart();
                erros << QStringLiteral("%1:%2: %3")
                             .arg(relativo)
                             .arg(linha)
                             .arg(uso.captured(0).simplified());
            }
        }
    }
    for (const QString& arquivo : std::as_const(permitidosSemUso)) {
        const QString area = arquivo.section(u'/', 0, 0);
        if (areas.contains(area) && QFileInfo(raiz.filePath(arquivo)).isFile())
            erros << QStringLiteral(
                         "%1: não usa mais o modelo do ano; retire-o da lista de início")
                         .arg(arquivo);
    }
    return erros;
}

TEST(Exercicio, AreasListadasNaoLeemOAnoDoProcesso)
{
    const QStringList areas = AreasListadas(
        QStringLiteral(FISCOR_SOURCE_DIR "/tests/arquitetura/AreasComExercicio.txt"));
    ASSERT_FALSE(areas.isEmpty()) << "lista de áreas não lida";
    const QString src = QStringLiteral(FISCOR_SOURCE_DIR "/src");
    const TPermitidos inicio = ArquivosPermitidos(
        QStringLiteral(FISCOR_SOURCE_DIR "/tests/arquitetura/InicioComModelo.txt"), src);
    EXPECT_TRUE(inicio.Erros.isEmpty()) << inicio.Erros.join(u'\n').toStdString();
    const QStringList erros = UsosDaFachada(src, areas, inicio.Arquivos);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // Every area is held to it, a new one too.
    const QStringList pastas = QDir(src).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pasta : pastas)
        EXPECT_TRUE(areas.contains(pasta)) << pasta.toStdString() << ": área fora da lista";
}

// The check itself, on a small tree of our own.
TEST(Exercicio, ApontaCadaUsoEDeixaPassarOExercicioRecebido)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("rel/telas")));
    QFile f(dir.filePath(QStringLiteral("rel/telas/A.cpp")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("// DIR_P() in a comment is fine\n"
            "QString a = ex.Pasta() + ex.AnoBase(); /* ATUAL_EXERCICIO() */\n"
            "QString b = ATUAL_ANOBASE ();\n"
            "auto c = dm().Abrir(EConexao::cn);\n"
            "auto d = ex.Dados().Abrir(EConexao::cn_aux);\n"
            "auto e = DiretorioGravacaoPDFs(cpf);\n"
            "auto g = DiretorioGravacaoPDFs(cpf, ex.Exercicio());\n"
            "/* a block\n   over lines */ auto h = TExercicio::DoModelo();\n"
            "QString i = MEU_DIR_P();\n"
            "auto j = DiretorioGravacaoXLS(w.CPF());\n"
            "auto k = DiretorioGravacaoPDFs(RemoverPontoTraco(c.Cpf()));\n"
            "auto l = DiretorioGravacaoPDFs(Cpf(), ex.Exercicio());\n"
            "auto m = DiretorioGravacaoPDFs(Juntar(a, b));\n"
            "auto n = DiretorioGravacaoXLS(Juntar(a, b), ex.Exercicio());\n"
            "auto o = DiretorioGravacaoPDFs(\n    lblCPF->text());\n");
    f.close();

    const QStringList erros =
        UsosDaFachada(dir.path(), {QStringLiteral("rel"), QStringLiteral("falta")});
    const QStringList esperados = {
        QStringLiteral("rel/telas/A.cpp:3: ATUAL_ANOBASE ()"),
        QStringLiteral("rel/telas/A.cpp:4: dm()"),
        QStringLiteral("rel/telas/A.cpp:4: EConexao::cn"),
        QStringLiteral("rel/telas/A.cpp:6: DiretorioGravacaoPDFs(cpf)"),
        QStringLiteral("rel/telas/A.cpp:9: TExercicio::DoModelo"),
        QStringLiteral("rel/telas/A.cpp:11: DiretorioGravacaoXLS(w.CPF())"),
        QStringLiteral("rel/telas/A.cpp:12: DiretorioGravacaoPDFs(RemoverPontoTraco(c.Cpf()))"),
        QStringLiteral("rel/telas/A.cpp:14: DiretorioGravacaoPDFs(Juntar(a, b))"),
        QStringLiteral("rel/telas/A.cpp:16: DiretorioGravacaoPDFs( lblCPF->text())"),
        QStringLiteral("falta: a área listada não existe"),
    };
    EXPECT_EQ(erros, esperados);
}

// A start-up file of the list is left out while it uses the model; the list names its faults.
TEST(Exercicio, ListaDeInicioDeixaPassarSoOQueAindaUsaOModelo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("src/rel")));
    auto gravar = [&](const QString& nome, const QByteArray& texto) {
        QFile f(dir.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    gravar(QStringLiteral("src/rel/Inicio.cpp"), "auto e = TExercicio::DoModelo();\n");
    gravar(QStringLiteral("src/rel/Antigo.cpp"), "auto e = ex.Exercicio();\n");
    gravar(QStringLiteral("src/rel/Tela.cpp"), "auto e = ATUAL_EXERCICIO();\n");
    gravar(QStringLiteral("lista.txt"), "# the start-up files\n"
                                        "rel/Inicio.cpp   # the first exercise of the run\n"
                                        "rel/Antigo.cpp   # once needed\n"
                                        "rel/SemMotivo.cpp\n"
                                        "rel/Falta.cpp    # gone\n");

    const QString src = dir.filePath(QStringLiteral("src"));
    const TPermitidos p = ArquivosPermitidos(dir.filePath(QStringLiteral("lista.txt")), src);
    EXPECT_EQ(p.Arquivos,
              (QStringList{QStringLiteral("rel/Inicio.cpp"), QStringLiteral("rel/Antigo.cpp"),
                           QStringLiteral("rel/SemMotivo.cpp"), QStringLiteral("rel/Falta.cpp")}));
    EXPECT_EQ(
        p.Erros,
        (QStringList{QStringLiteral("rel/SemMotivo.cpp: falta o motivo na lista de início"),
                     QStringLiteral("rel/Falta.cpp: o arquivo da lista de início não existe")}));
    EXPECT_EQ(UsosDaFachada(src, {QStringLiteral("rel")}, p.Arquivos),
              (QStringList{QStringLiteral("rel/Tela.cpp:1: ATUAL_EXERCICIO()"),
                           QStringLiteral("rel/Antigo.cpp: não usa mais o modelo do ano; retire-o "
                                          "da lista de início")}));
}

}   // namespace
