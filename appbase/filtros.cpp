/*
 * Holds the file dialog filters as constant texts, each made of a description and its pattern
 * separated by '|'. The second table reuses entries of the first by position, so both depend on
 * its order.
 */
#include "appbase/filtros.h"

// Inserting or moving an entry shifts the positions used by comodinesFichero below.
const char* const filtrosFichero[NUM_FILTROS_FICHERO] = {
    "Eje en planta (*.eje)|*.eje",
    "Eje en alzado (*.ras)|*.ras",
    "Fichero de Peraltes (*.per)|*.per",
    "Fichero de Bases (*.bse)|*.bse",
    "Fichero de Puntos (*.pun)|*.pun",
    "Fichero de Transversales (*.tra)|*.tra",
    "Fichero Longitudinal (*.lon)|*.lon",
    "Longitudinal o Rasante (*.lon;*.ras)|*.lon;*.ras",
    "Fichero DXF (*.dxf)|*.dxf",
    "Eje Inroads (*.asc)|*.asc",
    "Eje LandXML (*.xml)|*.xml",
    "Eje MXRoad (*.txt)|*.txt",
    "Rasante Inroads (*.asc)|*.asc",
    "Rasante LandXML (*.xml)|*.xml",
    "Rasante MXRoad (*.txt)|*.txt",
    ("Imagen BMP (*.bmp)|*.bmp|Imagen JPG (*.jpg)|*.jpg|Imagen PCX (*.pcx)|*.pcx|Imagen PNG (*.png)|*.png|"
     "Imagen PNM (*.pnm)|*.pnm|Imagen TIFF (*.tif)|*.tif"),  // one filter of several kinds
    "Fichero AVI (*.avi)|*.avi",
    "Fichero Texto (*.txt)|*.txt",
    "Fichero Excel (*.csv)|*.csv",
    "Fichero HTML (*.htm)|*.htm",
    "XkeTunel (*.tnl)|*.tnl",
};

// Has its own numbering: the cross-section filter is 5 above but 3 here, and the project filter
// exists only in this table.
const char* const comodinesFichero[NUM_COMODINES_FICHERO] = {
    filtrosFichero[0], filtrosFichero[1],  filtrosFichero[2],  filtrosFichero[5],
    filtrosFichero[8], filtrosFichero[16], filtrosFichero[15], "Projecto (*.pro)|*.pro",
};
