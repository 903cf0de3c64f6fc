#pragma once

class TJanelaAlbum;

// Adds what a desktop program has beside the album's own menus: "Arquivos
// &Recentes" in "&Arquivo", and an "&Ajuda" menu whose "&Sobre o
// Cartões..." shows the about box on demand.
void AcrescentaMenusComplementares(TJanelaAlbum &janela);
