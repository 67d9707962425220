// TContribuinte: where the taxpayer's declaration file lies in the tax program's folders, its
// receipt, and the change marker that tells whether it must be read again.

#include "TContribuinte.h"

#include "BancoRegistro.h"

#include <common/Log.h>
#include <common/ModeloAno.h>

#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>
#include <declaration/arquivos/TRetratoDadosIrpf.h>

#include <platform/CaminhoArquivo.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// Finds the XML file of a taxpayer's declaration from a program folder, the CPF and a receipt
// number, and hashes it into a marker kept in the registry row. TPastasDeclaracao::Resolver
// settles the folders first, with pictures of their data folders on request. CaminhoXMLDeclaracao
// then tries the ten-zero receipt in the base folder, next the index's receipt in the working
// folder and, in preparation, the previous folder. The existence test and both marker methods
// start from that path and take an empty one as no file. AtualizaHashXML stores the marker that
// DeclaracaoAnoAtualAtualizada later compares.
const QString ORIGEM = QStringLiteral("TContribuinte");
const QString PASSO = QStringLiteral("CaminhoXMLDeclaracao");
const QString NAO_LOCALIZADO = QStringLiteral(
    "Recibo não localizado na pasta (divergente ente o nome e o conteudo do arquivo xml): ");
const QString INCOMPLETO = QStringLiteral("Recibo incompleto (no conteudo do aqrquivo xml): ");

// <program>/aplicacao/Dados/<cpf>, letter case on disk resolved; "" without a program folder.
QString PastaContribuinte(const QString& programa, const QString& cpf)
{
    const QString dados = TIndiceDeclaracoes::PastaDados(programa);
    // An empty data folder stops here, so that the CPF alone is never resolved as a path.
    if (dados.isEmpty())
        return {};
    return ResolverCaminho(JuntarCaminho({dados, cpf}));
}

// <taxpayer folder>/<cpf>-<receipt>.xml; the folder is resolved already, so only the file's
// name is.
QString ArquivoNaPasta(const QString& pasta, const QString& cpf, const QString& recibo)
{
    if (pasta.isEmpty())
        return {};
    // CPF 12345678909 with receipt 0000000000 gives the name "12345678909-0000000000.xml".
    return ResolverNaPasta(pasta, cpf + QStringLiteral("-") + recibo + QStringLiteral(".xml"));
}

bool EArquivo(const QString& caminho)
{
    return !caminho.isEmpty() && QFileInfo(caminho).isFile();
}

// The receipt the index records for the CPF ("" when the index has no such entry).
QString ReciboDoIndice(const TIndiceDeclaracoes* indice, const QString& cpf)
{
    if (!indice)
        return {};
    // The receipt comes back raw; callers trim it and pass it through ReciboValido before it
    // becomes part of a file name.
    const TEntradaIndice* e = indice->Procurar(cpf);
    return e ? e->NumReciboTransmitido : QString();
}

}   // namespace

// When anoAtual is false the three folder fields stay unset and only the picture of the previous
// exercise may be added, which CaminhoXMLDeclaracao takes from the front of Retratos.
TPastasDeclaracao TPastasDeclaracao::Resolver(const TExercicio& exercicio, bool anoAtual,
                                              bool preparacao, bool comRetratos)
{
    TPastasDeclaracao p;
    p.AnoAtual = anoAtual;
    p.Preparacao = preparacao;
    if (!anoAtual) {
        if (comRetratos)
            p.Retratos.push_back(RetratoDadosIrpf(exercicio.ExercicioAnterior(1)));
        return p;
    }
    p.Trabalho = exercicio.PastaIrpf();
    // Base depends on the exercise's own Preparacao(), while the preparacao argument only decides
    // whether Anterior is filled; the two flags are separate inputs.
    p.Base = exercicio.Preparacao() ? p.Trabalho : DIR_IRPF(exercicio.Ano());
    if (preparacao)
        p.Anterior = exercicio.PastaIrpfAnterior();
    if (comRetratos) {
        for (const QString& pasta : {p.Base, p.Trabalho, p.Anterior}) {
            // Base and Trabalho can be the same folder; the picture pushed for the first is then
            // found by Retrato, so the folder is not read twice.
            if (!pasta.isEmpty() && pasta != DiretorioIrpfNaoEncontrado() && !p.Retrato(pasta))
                p.Retratos.push_back(TRetratoDadosIrpf::Ler(QString(), pasta));
        }
    }
    return p;
}

// The pointer belongs to Retratos and lasts only as long as its entry there. Folders are matched
// by exact text, and null sends the caller to the disk.
const TRetratoDadosIrpf* TPastasDeclaracao::Retrato(const QString& programa) const
{
    for (const auto& r : Retratos) {
        if (r && r->PastaPrograma() == programa)
            return r.get();
    }
    return nullptr;
}

namespace {

// The taxpayer's folder in the program's data folder, from the picture when there is one (an
// absent folder then gives "" at no cost), else as PastaContribuinte finds it.
QString PastaContribuinte(const TPastasDeclaracao& pastas, const QString& programa,
                          const QString& cpf)
{
    const TRetratoDadosIrpf* r = pastas.Retrato(programa);
    if (!r)
        return PastaContribuinte(programa, cpf);
    const QString entrada = r->Entrada(cpf);
    return entrada.isEmpty() ? QString() : r->PastaDados() + QLatin1Char('/') + entrada;
}

}   // namespace

QString TContribuinte::CaminhoXMLDeclaracao(const QString& v_sCPF, bool v_bAnoAtual,
                                            const TIndiceDeclaracoes* indice, bool lPrepacao)
{
    // Checked before Resolver runs, so that an invalid CPF costs no folder search.
    if (TIndiceDeclaracoes::CpfValido(v_sCPF).isEmpty())
        return {};
    return CaminhoXMLDeclaracao(
        v_sCPF, TPastasDeclaracao::Resolver(Exercicio(), v_bAnoAtual, lPrepacao, false), indice);
}

// Returns a path only when a file is there, otherwise "". A null indice is allowed: the index is
// then taken from a picture or read from disk, but only if the ten-zero file is missing.
QString TContribuinte::CaminhoXMLDeclaracao(const QString& v_sCPF, const TPastasDeclaracao& pastas,
                                            const TIndiceDeclaracoes* indice)
{
    // Only a CPF of 11 digits ever builds a path.
    const QString cpf = TIndiceDeclaracoes::CpfValido(v_sCPF);
    if (cpf.isEmpty())
        return {};

    if (!pastas.AnoAtual) {
        const TRetratoDadosIrpf* retrato =
            pastas.Retratos.empty() ? nullptr : pastas.Retratos.front().get();
        const QString candidato =
            BuscaDiretorioXML(Exercicio().ExercicioAnterior(1), cpf, true, retrato);
        return EArquivo(candidato) ? candidato : QString();
    }

    const QString& trabalho = pastas.Trabalho;
    const QString& base = pastas.Base;
    const QString recibo0 = QStringLiteral("0000000000");
    const QString pastaBase = PastaContribuinte(pastas, base, cpf);
    QString candidato = ArquivoNaPasta(pastaBase, cpf, recibo0);

    // Without a taxpayer folder under Base the index is not consulted and nothing is logged.
    if (!EArquivo(candidato) && !pastaBase.isEmpty() && QFileInfo(pastaBase).isDir()) {
        // Declared outside the inner branches because indice may point into it until the receipt
        // has been looked up.
        std::optional<TIndiceDeclaracoes> lido;
        if (!indice) {
            if (const TRetratoDadosIrpf* r = pastas.Retrato(trabalho)) {
                indice = r->Indice();
                if (!indice)
                    return {};
            } else {
                auto r2 = TIndiceDeclaracoes::Ler(trabalho);
                if (!r2)
                    return {};
                lido = std::move(r2.Valor());
                indice = &*lido;
            }
        }
        const QString recibo = ReciboDoIndice(indice, cpf);
        // On this branch candidato still names the missing ten-zero file, so the result is ""
        // unless the preparation step replaces it.
        if (recibo.trimmed().isEmpty()) {
            RegistrarLog(ORIGEM, PASSO, INCOMPLETO + recibo + QStringLiteral(" do cpf: ") + cpf);
        } else {
            // A receipt that ReciboValido turns down builds no path and ends in the same log entry
            // as a missing file, which shows the receipt as recorded.
            const QString valido = TIndiceDeclaracoes::ReciboValido(recibo.trimmed());
            const QString transmitida =
                valido.isEmpty()
                    ? QString()
                    : ArquivoNaPasta(PastaContribuinte(pastas, trabalho, cpf), cpf, valido);
            if (EArquivo(transmitida))
                candidato = transmitida;
            else
                RegistrarLog(ORIGEM, PASSO,
                             NAO_LOCALIZADO + recibo + QStringLiteral(" do cpf: ") + cpf);
        }
    }

    if (pastas.Preparacao) {
        const QString anterior =
            ArquivoNaPasta(PastaContribuinte(pastas, pastas.Anterior, cpf), cpf, recibo0);
        const QString atual =
            ArquivoNaPasta(PastaContribuinte(pastas, trabalho, cpf), cpf, recibo0);
        // The previous folder's ten-zero file wins when the working folder has none, even over a
        // transmitted file found above.
        if (EArquivo(anterior) && !EArquivo(atual))
            candidato = anterior;
    }
    return EArquivo(candidato) ? candidato : QString();
}

bool TContribuinte::ExisteDeclaracao(const QString& v_sCPF, bool v_bAnoAtual,
                                     const TIndiceDeclaracoes* indice, bool lPreparacao)
{
    return EArquivo(CaminhoXMLDeclaracao(v_sCPF, v_bAnoAtual, indice, lPreparacao));
}

// Returns the full path of the file, not its folder. A null index or a blank receipt gives ""
// silently; a receipt without its file is logged.
QString TContribuinte::DiretorioPorNumeroRecibo(const QString& v_sCPF, const QString& Dir,
                                                const TIndiceDeclaracoes* indice)
{
    const QString cpf = TIndiceDeclaracoes::CpfValido(v_sCPF);
    if (cpf.isEmpty())
        return {};
    const QString recibo = ReciboDoIndice(indice, cpf);
    if (recibo.trimmed().isEmpty())
        return {};
    const QString valido = TIndiceDeclaracoes::ReciboValido(recibo.trimmed());
    const QString arquivo =
        valido.isEmpty() ? QString() : ArquivoNaPasta(PastaContribuinte(Dir, cpf), cpf, valido);
    if (EArquivo(arquivo))
        return arquivo;
    RegistrarLog(ORIGEM, PASSO, NAO_LOCALIZADO + recibo + QStringLiteral(" do cpf: ") + cpf);
    return {};
}

QString TContribuinte::NumeroRecibo(const QString& v_sCPF, const QString& Dir,
                                    const TIndiceDeclaracoes* indice)
{
    // The receipt counts only if its file exists under Dir; otherwise the result is "".
    const QString arquivo = DiretorioPorNumeroRecibo(v_sCPF, Dir, indice);
    return arquivo.isEmpty() ? QString() : ReciboDoIndice(indice, v_sCPF).trimmed();
}

// The marker is the SHA-1 of the content as 40 hex digits, so a changed file date alone does not
// alter it. An empty string means the file could not be opened or read.
QString TContribuinte::MarcaArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&f))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

ResultadoSimples TContribuinte::AtualizaHashXML(const QString& CPF)
{
    const QString arquivo = CaminhoXMLDeclaracao(CPF, true);
    // No declaration file counts as success and leaves the stored marker alone; a file that is
    // found but cannot be read is a failure.
    if (arquivo.isEmpty())
        return {};
    const QString marca = MarcaArquivo(arquivo);
    if (marca.isEmpty())
        return ResultadoSimples::Falha(QStringLiteral("Não foi possível ler o arquivo ")
                                       + arquivo);
    const auto r = registro::ExecutarEmTransacao(
        registro::ConexaoRegistro(Exercicio()),
        QStringLiteral("UPDATE Contribuinte SET HashXML = ? WHERE Cpf = ?"),
        {marca, TIndiceDeclaracoes::CpfValido(CPF)});
    return r ? ResultadoSimples() : ResultadoSimples::Falha(r.Erro());
}

// True means the stored marker differs from the file's present hash; after AtualizaHashXML has
// stored the marker of an unchanged file the answer is false. A missing or empty file, a failed
// query and an absent row also give true.
bool TContribuinte::DeclaracaoAnoAtualAtualizada(const QString& v_sCPF)
{
    const QString arquivo = CaminhoXMLDeclaracao(v_sCPF, true);
    if (arquivo.isEmpty() || QFileInfo(arquivo).size() == 0)
        return true;
    auto q = registro::ConsultarRegistro(
        Exercicio(), QStringLiteral("SELECT HashXML FROM Contribuinte WHERE Cpf = ?"),
        {TIndiceDeclaracoes::CpfValido(v_sCPF)});
    if (!q || !q.Valor().next())
        return true;
    // A NULL HashXML reads as "", which differs from any 40-digit marker.
    return q.Valor().value(0).toString() != MarcaArquivo(arquivo);
}
