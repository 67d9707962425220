// The registry refresh of the 2019 main window.

#include "TImportacaoIndices.h"

#include <common/Conversoes.h>
#include <common/Log.h>
#include <data/TExercicio.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>
#include <registry/TContribuinte.h>

#include <QFile>
#include <QStringList>

#include <pugixml.hpp>

namespace {

// Reads an XML index of declarations and brings its taxpayers into the registry of an exercise,
// matching them by the digits of the CPF. AtualizarContribuintes runs Importar on the current
// year's index and then on the previous year's, and gathers the failure messages for the caller.
// Importar writes each element as it meets it and opens no transaction itself, so a later failure
// does not make it take back earlier additions or renames. A repeated run looks those taxpayers up
// by CPF and does not add them again.
const QString ROTINA = QStringLiteral("frmPrincipal");
const QString PASSO = QStringLiteral("AtualizarContribuintes");

// The tax program's index, whatever the letter case of its folders on disk.
QString Indice(const QString& pastaIrpf)
{
    return TIndiceDeclaracoes::CaminhoIndice(pastaIrpf);
}

}   // namespace

const QString TImportacaoIndices::MENSAGEM_FALHA = QStringLiteral(
    "Não foi gerada nenhuma declaração no sistema da Receita Federal. Verifique o arquivo de LOG.");

ResultadoSimples TImportacaoIndices::Importar(const TExercicio& exercicio, const QString& indice,
                                              bool anoAtual)
{
    const QString qual = anoAtual ? QStringLiteral("atual") : QStringLiteral("anterior");
    // Step numbers for the log: the current year and the previous year have their own series, so
    // the number alone tells which pass failed. The lambda below captures passo by reference and
    // logs its value at the moment of the failure: a lookup that fails gives 4 in the current year
    // and 15 in the previous one.
    int passo = anoAtual ? 2 : 13;
    const auto falha = [&passo](const QString& erro) {
        RegistrarLog(ROTINA, PASSO + QStringLiteral(" - Passo : ") + QString::number(passo),
                     QStringLiteral("Erro : ") + erro);
        return ResultadoSimples::Falha(MENSAGEM_FALHA);
    };
    RegistrarLog(ROTINA, PASSO, QStringLiteral("Iniciando importação do ano base ") + qual);
    QFile f(indice);
    if (!f.open(QIODevice::ReadOnly))
        return falha(QStringLiteral("não foi possível abrir ") + indice + QStringLiteral(": ")
                     + f.errorString());
    const QByteArray bytes = f.readAll();
    pugi::xml_document doc;
    const pugi::xml_parse_result lido =
        doc.load_buffer(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!lido)
        return falha(QString::fromUtf8(lido.description()));
    passo = anoAtual ? 3 : 14;
    // Visits the direct children of the root; a root without children ends the pass at once, as a
    // success.
    for (pugi::xml_node e = doc.document_element().first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element)
            continue;
        passo = anoAtual ? 4 : 15;
        const QString cpf = ExtrairNumeros(QString::fromUtf8(e.attribute("cpf").value()));
        const QString nome = QString::fromUtf8(e.attribute("nome").value());
        if (cpf.isEmpty())
            continue;
        TContribuinte contribuinte(exercicio);
        // An empty id means the CPF is not in the registry. The name test below relies on this
        // lookup having loaded FNome into contribuinte.
        const Resultado<QString> id = contribuinte.PesquisarCpf(cpf);
        if (!id)
            return falha(id.Erro());
        passo = anoAtual ? 5 : 16;
        if (!id.Valor().isEmpty()) {
            // The previous year's index never renames.
            if (!anoAtual || contribuinte.FNome == nome)
                continue;
            // Reached in the current year's pass alone, so this step has one number and no
            // counterpart.
            passo = 11;
            contribuinte.FNome = nome;
            const ResultadoSimples r =
                contribuinte.AlterarContribuinte(id.Valor().toLongLong(), true);
            if (!r)
                return falha(r.Erro());
            continue;
        }
        passo = anoAtual ? 6 : 17;
        RegistrarLog(ROTINA, PASSO,
                     QStringLiteral("Ano base %1 - CPF : %2 Nome : %3").arg(qual, cpf, nome));
        TContribuinte novo(exercicio);
        novo.FCpf = cpf;
        novo.FNome = nome;
        const ResultadoSimples r = novo.AdicionarContribuinte(true);
        if (!r)
            return falha(r.Erro());
        passo = anoAtual ? 8 : 19;
    }
    RegistrarLog(ROTINA, PASSO, QStringLiteral("Fim da importação do ano base ") + qual);
    return {};
}

TImportacaoIndices::TResultado
TImportacaoIndices::AtualizarContribuintes(const TExercicio& exercicio)
{
    TResultado resultado;
    if (Irpf_ExerA_Existe(exercicio.AnoTrabalho())) {
        resultado.IrpfInstalado = true;
        const ResultadoSimples r = Importar(exercicio, Indice(exercicio.PastaIrpf()), true);
        if (!r)
            resultado.Falhas << r.Erro();
    }
    if (Irpf_ExerB_Existe(exercicio.AnoTrabalho())) {
        const ResultadoSimples r =
            Importar(exercicio, Indice(exercicio.PastaIrpfAnterior()), false);
        if (!r)
            resultado.Falhas << r.Erro();
    }
    return resultado;
}
