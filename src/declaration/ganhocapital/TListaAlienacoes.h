#pragma once
// A list of sales of the capital-gains statement: one sale per child element; a sale that fails
// to read is logged with its position and fails the load (kept in part, it would be saved so).

#include <declaration/TColecao.h>

#include <common/Log.h>

#include <QString>

#include <exception>

template <class TSelf, class TItem>
class TListaAlienacoes : public TColecao<TSelf, TItem>
{
protected:
    // Reads the list's attributes, then appends one sale per child element, after the sales
    // already held. A failure inside one sale is logged and passed on to the caller.
    void LerAlienacoes(pugi::xml_node elemento, TContextoCarga& contexto, const char* tipo)
    {
        this->LerAtributos(elemento, contexto);
        int posicao = 0;
        for (pugi::xml_node f = elemento.first_child(); f; f = f.next_sibling()) {
            if (f.type() == pugi::node_pcdata && !*f.value())
                continue;   // the mark of an element written open and closed
            if (f.type() != pugi::node_element) {
                this->GuardarFilhoExtra(-1, f, contexto);
                continue;
            }
            ++posicao;
            TItem& venda = this->Add();
            try {
                venda.CarregarDados(f, contexto);
            } catch (const std::exception& e) {
                RegistrarLog(QStringLiteral("Declaração"),
                             QStringLiteral("Leitura do ganho de capital"),
                             QStringLiteral("%1 nº %2 não pôde ser lida: %3")
                                 .arg(QString::fromUtf8(tipo))
                                 .arg(posicao)
                                 .arg(QString::fromUtf8(e.what())));
                throw;
            }
        }
    }
};
