/*
 * Lays out on disk and in the database what a unification starts from, and builds the objects that
 * carry it out. Declaracoes writes the files, Registro adds the record, and Pastas names the same
 * folders for the operations. Unificada merges the two written declarations in memory, so
 * Declaracoes must run before it. The paths all come from the test's root through Arquivo and Em,
 * which keeps the written files and the folders given to the operations in agreement.
 */
#pragma once
// A fake tax program with two spouses' declarations (mixed-case files), a shared folder and
// the yearly database, for the unification tests.

#include "../registry/BaseRegistro.h"
#include "RetratoPasta.h"

#include <analysis/TDesfazerSeparacao.h>
#include <common/RotinasProcesso.h>
#include <data/AtualizacaoBanco.h>
#include <declaration/TDeclaracao.h>
#include <platform/CaminhoArquivo.h>
#include <platform/ConfiguracoesMaquina.h>
#include <simulation/TModeloGrade.h>
#include <simulation/unificacao/TDesfazerUnificacao.h>
#include <simulation/unificacao/TOficializacaoUnificacao.h>
#include <simulation/unificacao/TSimulacao.h>

#include <QDirIterator>
#include <QProcess>

namespace teste_unificacao {

inline const QString A = QStringLiteral("11144477735");   // holder.xml
inline const QString B = QStringLiteral("98765432100");   // spouse.xml
// The macro must expand to a string literal, since the compiler joins it to the slash; file names
// are then appended directly.
inline const QString DADOS_DECL = QStringLiteral(FISCOR_DADOS_DECLARACAO "/");

using retrato_pasta::Diferencas;
using retrato_pasta::Ler;
using retrato_pasta::Retrato;

class UnificacaoTest : public BaseRegistro
{
public:
    // The exercise the unification works on (the one the base's yearly database belongs to).
    TExercicio exercicio{2025, &tdm};

    using BaseRegistro::Executar;
    using BaseRegistro::Semear;

    void SetUp() override
    {
        BaseRegistro::SetUp();
        ASSERT_TRUE(AtualizaEstrutura(tdm).Ok());
        ASSERT_TRUE(AtualizaEstrutura2(tdm).Ok());
        // The same moment Registro writes in FData and FHora.
        DefinirAgora(QDateTime(QDate(2025, 3, 10), QTime(14, 25, 0)));
    }

    // The two spouses' files in the tax program (A's endings upper case, B's mixed) and in the
    // shared folder.
    void Declaracoes(bool bkpA = true)
    {
        // One arg call fills both %1 marks, the folder and the file prefix. Only the tax program's
        // two XML files hold real declarations; the others hold short distinct texts, so a
        // comparison shows which file ended up where.
        Arquivo(QStringLiteral("IRPF2025/aplicacao/Dados/%1/%1-0000000000.XML").arg(A),
                Ler(DADOS_DECL + QStringLiteral("holder.xml")));
        Arquivo(QStringLiteral("IRPF2025/aplicacao/Dados/%1/%1-0000000000.conf").arg(A), "conf A");
        // Passing false leaves A without a backup file, while B still has one.
        if (bkpA)
            Arquivo(QStringLiteral("IRPF2025/aplicacao/Dados/%1/%1-0000000000.BKP").arg(A),
                    "bkp A");
        Arquivo(QStringLiteral("IRPF2025/aplicacao/Dados/%1/%1-0000000000.xml").arg(B),
                Ler(DADOS_DECL + QStringLiteral("spouse.xml")));
        Arquivo(QStringLiteral("IRPF2025/aplicacao/Dados/%1/%1-0000000000.CONF").arg(B), "conf B");
        Arquivo(QStringLiteral("IRPF2025/aplicacao/Dados/%1/%1-0000000000.bkp").arg(B), "bkp B");
        // In the shared folder A has no CONF, only B does.
        Arquivo(QStringLiteral("Compartilhado/2025/%1/%1-0000000000.xml").arg(A), "A comp");
        Arquivo(QStringLiteral("Compartilhado/2025/%1/%1-0000000000.xml").arg(B), "B comp");
        Arquivo(QStringLiteral("Compartilhado/2025/%1/%1-0000000000.CONF").arg(B), "B conf comp");
    }
    void Arquivo(const QString& rel, const QByteArray& bytes) { raiz.CriarArquivo(rel, bytes); }
    QString Em(const QString& rel) const { return raiz.Em(rel); }
    // fim carries its dot, as in ".xml". Its case may differ from the file on disk, so a caller
    // that opens the path resolves it first.
    QString DeclA(const char* fim) const
    {
        return Em(QStringLiteral("IRPF2025/aplicacao/Dados/%1/%1-0000000000%2")
                      .arg(A, QString::fromLatin1(fim)));
    }

    // Answers the new record's id, or 0 when Incluir's answer is not a number.
    qint64 Registro(const QString& cpfA = A, const QString& cpfB = B)
    {
        TSimulacao s(exercicio);
        s.LimparInformacoes();
        s.FContribACpf = cpfA;
        s.FContribANome = QStringLiteral("JOSE");
        s.FContribBCpf = cpfB;
        s.FContribBNome = QStringLiteral("MARIA");
        s.FData = QStringLiteral("10/03/2025");
        s.FHora = QStringLiteral("14:25:00");
        return s.Incluir().toLongLong();
    }

    // With compartilhar false the shared folder is given as an empty path.
    TPastasUnificacao Pastas(bool compartilhar = true) const
    {
        return {exercicio, Em(QStringLiteral("IRPF2025")), Em(QStringLiteral("2025")),
                compartilhar ? Em(QStringLiteral("Compartilhado/2025")) : QString()};
    }

    // The merge as the simulation screen makes it.
    std::unique_ptr<TDeclaracao> Unificada()
    {
        auto a = std::make_unique<TDeclaracao>();
        // A's file was written as .XML and is asked for as .xml, so ResolverCaminho has to find
        // the real name where case matters. B's is already lower case and is opened directly.
        EXPECT_EQ(a->CarregarXml(ResolverCaminho(DeclA(".xml"))), 0);
        TDeclaracao b;
        EXPECT_EQ(b.CarregarXml(
                      Em(QStringLiteral("IRPF2025/aplicacao/Dados/%1/%1-0000000000.xml").arg(B))),
                  0);
        // B is merged into a, which is the object returned; b ends with this function.
        const auto r = a->UnificarDeclaracao(b, QStringLiteral("11"));
        EXPECT_TRUE(r.Ok()) << r.Erro().toStdString();
        return a;
    }

    // The integrity step of the tests: writes the .CONF beside the declaration.
    static ResultadoSimples Integridade(const QString&, const QString& xml)
    {
        // Drops the last three letters and keeps the dot, so both "x.xml" and "x.XML" give
        // "x.CONF".
        QFile f(xml.left(xml.size() - 3) + QStringLiteral("CONF"));
        if (!f.open(QIODevice::WriteOnly))
            return ResultadoSimples::Falha(QStringLiteral("sem conf"));
        // Differs from the texts Declaracoes writes, so a test can tell a new CONF from an old
        // one.
        f.write("conf novo");
        return {};
    }

    // Only builds the path and does not check that it exists: id 7 with "a.xml" gives
    // 2025/Simulacao/SIM_7/a.xml under the root. The name is added after arg, so a percent sign in
    // it stays as it is.
    QString Backup(qint64 id, const QString& nome) const
    {
        return Em(QStringLiteral("2025/Simulacao/SIM_%1/").arg(id) + nome);
    }
};

}   // namespace teste_unificacao

using namespace teste_unificacao;
