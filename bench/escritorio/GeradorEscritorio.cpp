// Builds an accounting office for the benchmarks from the project's own fixtures.

#include "GeradorEscritorio.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <pugixml.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes a folder of generated taxpayers: GerarEscritorio reads the model once, passes it through
// ComoLeiauteAntigo when the older layout is asked for, then saves a copy per taxpayer and, last,
// the index that lists them. The number, name and receipt of a taxpayer come from its position i
// alone, so a run with the same arguments gives the same office. The check digits come from
// Digito, a weighted sum modulo 11: base 100000000 with first weight 10 sums to 10, and 11 - 10
// gives 1.
int Digito(const QString& digitos, int pesoInicial)
{
    int soma = 0;
    for (int i = 0; i < digitos.size(); ++i)
        soma += digitos.at(i).digitValue() * (pesoInicial - i);
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

void Gravar(const QString& caminho, const QByteArray& bytes)
{
    // QFile creates the file but not its folders, so the path has to exist before the open.
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// Every element below `no`, the node itself included.
void Elementos(pugi::xml_node no, std::vector<pugi::xml_node>& saida)
{
    // The walk starts at the children, so the node passed in is not added; a parent comes before
    // its descendants.
    for (pugi::xml_node f = no.first_child(); f; f = f.next_sibling()) {
        if (f.type() == pugi::node_element) {
            saida.push_back(f);
            Elementos(f, saida);
        }
    }
}

}   // namespace

QByteArray ComoLeiauteAntigo(const QByteArray& modelo)
{
    pugi::xml_document doc;
    // A model that does not parse comes back unchanged. parse_declaration keeps the XML
    // declaration in the tree, so the saved text carries the model's own.
    if (!doc.load_buffer(modelo.constData(), static_cast<std::size_t>(modelo.size()),
                         pugi::parse_default | pugi::parse_declaration))
        return modelo;
    std::vector<pugi::xml_node> elementos;
    // The elements are gathered before the tree is changed, so the ones appended further down are
    // not visited. The root element is not among them and keeps its attributes as they are.
    Elementos(doc.document_element(), elementos);
    for (pugi::xml_node e : elementos) {
        // Names and values are copied because removing an attribute ends the life of the text it
        // points to.
        std::vector<std::pair<std::string, std::string>> atributos;
        for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute())
            atributos.emplace_back(a.name(), a.value());
        // An element without attributes stays without them: it does not get the extra one either.
        if (atributos.empty())
            continue;
        while (e.first_attribute())
            e.remove_attribute(e.first_attribute());
        // With a="1" b="2" the element ends as b="2" a="1", followed by the extra attribute.
        for (auto it = atributos.rbegin(); it != atributos.rend(); ++it)
            e.append_attribute(it->first.c_str()).set_value(it->second.c_str());
        e.append_attribute("codigoLeiauteAnterior").set_value("2019      ");
    }
    for (pugi::xml_node e : elementos) {
        const std::string nome = e.name();
        const std::string pai = e.parent().name();
        // An item counts only directly under dependentes; the other two names match at whatever
        // depth they occur.
        if ((nome == "item" && pai == "dependentes") || nome == "resumo"
            || nome == "contribuinte") {
            pugi::xml_node extra = e.append_child("complementoAnterior");
            extra.append_attribute("situacao").set_value("0         ");
            extra.append_attribute("observacao").set_value("SEM OBSERVACAO");
        }
    }
    std::ostringstream saida;
    doc.save(saida, "", pugi::format_raw, pugi::encoding_utf8);
    const std::string texto = saida.str();
    return QByteArray(texto.data(), static_cast<qsizetype>(texto.size()));
}

QString CpfGerado(int i)
{
    // Bases from 100000000 on: never a CPF of repeated digits.
    QString base = QString::number(100000000 + i * 7919);
    // Up to i = 113650 the sum has exactly nine digits and this line changes nothing; from there
    // on only the last nine are kept.
    base = base.right(9).rightJustified(9, QLatin1Char('0'));
    const int d1 = Digito(base, 10);
    // The second digit covers the first, so the order matters. For i = 0, 1000000001 with first
    // weight 11 sums to 13, remainder 2, digit 9: the CPF is 10000000019.
    const QString com1 = base + QString::number(d1);
    return com1 + QString::number(Digito(com1, 11));
}

QString CpfGeradoPontuado(int i)
{
    const QString d = CpfGerado(i);
    return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3)
           + QLatin1Char('-') + d.mid(9, 2);
}

QString NomeGerado(int i)
{
    return QStringLiteral("CONTRIBUINTE %1 DA SILVA").arg(i, 5, 10, QLatin1Char('0'));
}

QString ReciboGerado(int i)
{
    // The sum is made in 64 bits because 2500000000 does not fit a 32-bit int; i = 3 gives
    // 2500000021.
    return QString::number(2500000000LL + 7LL * i);
}

TEscritorioGerado GerarEscritorio(const QString& pasta, int quantidade, const QString& modelo,
                                  bool leiauteAntigo, bool transmitidas)
{
    TEscritorioGerado r;
    r.PastaPrograma = pasta + QStringLiteral("/IRPF2025");
    const QString dados = r.PastaPrograma + QStringLiteral("/aplicacao/dados");
    QFile f(modelo);
    // Without a readable model the result has its folder name but no files, and nothing is
    // written.
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QByteArray texto = leiauteAntigo ? ComoLeiauteAntigo(f.readAll()) : f.readAll();
    // The identification's CPF wherever its attributes put it.
    static const QRegularExpression identificacao(
        QStringLiteral("(<copiaIdentificador\\b[^>]*?\\s)cpf=\"[^\"]*\""));
    const QString textoModelo = QString::fromUtf8(texto);

    QByteArray indice = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<declaracoes>\n";
    for (int i = 0; i < quantidade; ++i) {
        const QString cpf = CpfGerado(i);
        const QString pontuado = CpfGeradoPontuado(i);
        QString declaracao = textoModelo;
        // The group \1 puts back the start of the tag up to the cpf attribute, so only that value
        // changes.
        declaracao.replace(identificacao, QStringLiteral("\\1cpf=\"%1\"").arg(pontuado));
        const QByteArray bytes = declaracao.toUtf8();
        // The same receipt goes into the file name and the index entry; the two must agree for a
        // reader to get from one to the other.
        const QString recibo = transmitidas ? ReciboGerado(i) : QStringLiteral("0000000000");
        const QString arquivo = dados + QLatin1Char('/') + cpf + QLatin1Char('/') + cpf
                                + QLatin1Char('-') + recibo + QStringLiteral(".xml");
        Gravar(arquivo, bytes);
        r.Arquivos << arquivo;
        r.Bytes += bytes.size();
        indice += QStringLiteral("  <item cpf=\"%1\" nome=\"%2\" "
                                 "numReciboTransmitido=\"%3\" tipoDeclaracao=\"0\" "
                                 "declaracaoRetificadora=\"0\" exercicio=\"2025\"/>\n")
                      .arg(pontuado, NomeGerado(i), recibo)
                      .toUtf8();
    }
    indice += "</declaracoes>\n";
    Gravar(dados + QStringLiteral("/idDeclaracoes.xml"), indice);
    return r;
}
