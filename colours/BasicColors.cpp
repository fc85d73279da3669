#include "colours/BasicColors.h"

namespace tolv {

const std::array<BasicColor, kBasicColorCount> kBasicColors = {{
    {"NEGRO", 0, 0, 0},
    {"GRIS OSCURO", 22, 22, 22},
    {"GRIS", 31, 31, 31},
    {"GRIS CLARO", 42, 42, 42},
    {"MARRON OSCURO", 38, 22, 0},
    {"MARRON", 43, 28, 0},
    {"MARRON CLARO", 49, 38, 0},
    {"VERDE OSCURO", 0, 30, 0},
    {"VERDE", 0, 44, 20},
    {"VERDE CLARO", 0, 58, 39},
    {"AZUL OSCURO", 0, 0, 42},
    {"AZUL", 0, 34, 63},
    {"AZUL CLARO", 0, 50, 63},
    {"VIOLETA OSCURO", 43, 15, 63},
    {"VIOLETA", 44, 32, 63},
    {"VIOLETA CLARO", 43, 38, 63},
    {"MORADO OSCURO", 43, 0, 43},
    {"MORADO", 43, 23, 43},
    {"MORADO CLARO", 43, 30, 43},
    {"ROJO OSCURO", 39, 0, 0},
    {"ROJO", 63, 15, 15},
    {"ROJO CLARO", 63, 30, 30},
    {"NARANJA OSCURO", 63, 33, 0},
    {"NARANJA", 63, 35, 0},
    {"NARANJA CLARO", 63, 39, 0},
    {"AMARILLO OSCURO", 63, 50, 0},
    {"AMARILLO", 63, 56, 0},
    {"AMARILLO CLARO", 63, 63, 0},
    {"BLANCO", 63, 63, 63},
    {"CARNE", 53, 43, 33},
}};

}  // namespace tolv
