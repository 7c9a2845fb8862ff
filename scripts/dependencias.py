#!/usr/bin/env python3
"""Checks that the folders use one another only downwards.

The libraries form layers, each a folder of the tree: every top folder is one,
and a few subfolders are layers of their own (the canvas's GL drawing, which
links no toolkit, and the canvas toolbars above the canvas). CAPAS below is
the whole order: each layer has a level and arrows to the layers it uses; a
layer may use its own folder and whatever its arrows reach, one step or more,
and every arrow points to a lower level. Checked in the libraries and
programs (tests and benchmarks may use any layer):

- every #include of a header of the tree, in quotes or in angle brackets and
  from any source file (.h, .cpp, .inl...), names a layer that its own layer
  reaches; a quoted include relative to its file counts where it lands;
- a layer without the toolkit includes no toolkit header (wx, and GL where
  GL is not allowed either);
- the link libraries of every library and program target of the CMake files
  (quorvel_library LIBS, quorvel_program LIBS, target_link_libraries) are of
  its own layer or one it reaches, and bring no toolkit into a layer without:
  neither directly nor through a library of the tree that links wx, one
  step or more; targets and libraries named by a variable of the file (a
  foreach over names, a set()) are checked under each name it holds;
- every top folder that holds sources or a CMakeLists.txt is in the table.

Prints every fault and exits 1 if there is any. With --graph it prints the
layers top down with their arrows instead.
"""
import fnmatch
import os
import re
import sys

WX, GL = "wx", "GL"
# (layer, level, arrows, toolkits its sources may use)
CAPAS = [
    ("platform", 1, [], set()),
    ("roadlib", 2, ["platform"], set()),
    ("cad", 3, ["roadlib"], set()),
    ("cad/wx", 4, ["cad"], {WX}),
    ("appbase", 4, ["cad"], set()),
    ("canvas/gl", 4, ["cad"], {GL}),
    ("models", 5, ["appbase"], set()),
    ("appkit", 6, ["appbase"], {WX}),
    ("canvas", 7, ["canvas/gl", "appkit", "cad/wx"], {WX, GL}),
    ("canvas/barras", 8, ["canvas"], {WX, GL}),
    ("editors", 9, ["canvas/barras", "models"], {WX, GL}),
    ("converter", 9, ["models"], set()),
    ("host", 9, ["roadlib"], set()),
    # The tunnel plug-in, bottom up: what its model and its toolkit share
    # with no host (container, geometry, polyline, reasons, the model's
    # environment); its toolkit over the host and its model, side by side
    # and neither using the other; what draws into the host; its listings;
    # the commands, their dialogs and the module's entry point on top. The
    # printer set-up module uses the toolkit only. No windows anywhere: the
    # host shows everything.
    ("tunnel/comun", 10, ["roadlib"], set()),
    ("tunnel/base", 11, ["host", "tunnel/comun"], set()),
    ("tunnel/model", 11, ["tunnel/comun", "models"], {GL}),  # GLU's tessellator, no context
    ("tunnel/dibujo", 12, ["tunnel/model", "tunnel/base"], set()),
    ("tunnel/listados", 13, ["tunnel/dibujo"], set()),
    ("tunnel/ordenes", 14, ["tunnel/listados"], set()),
    ("tunnel/trelmo", 12, ["tunnel/base"], set()),
    ("tunnel", 15, ["tunnel/ordenes", "tunnel/trelmo"], set()),
]
# Subfolders with a rule of their own within their layer: (pattern, arrows,
# toolkits). With arrows, the subfolder uses only itself and what they reach
# (an editor's core, which needs no window, uses no window of its editor);
# without, it keeps its layer's arrows and only its toolkits change.
SUBCARPETAS = [
    ("platform/testsupport", None, {WX}),  # the GUI tests' main starts the toolkit
    ("platform/wx", None, {WX}),  # the toolkit's own texts in the program's language
    ("host/wx", None, {WX, GL}),
    ("host/programa", None, {WX}),
    ("editors/*/nucleo", ["models"], set()),
]
# Top folders that may use any layer, and those that hold no code.
LIBRES = {"bench"}
SIN_CODIGO = {"cmake", "scripts", "ejemplos", "capturas"}

FUENTES = (".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".tpp", ".c", ".cc", ".cpp", ".cxx")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
CABECERAS_TOOLKIT = {"wx": WX, "GL": GL, "FTGL": GL}
BIBLIOTECAS_TOOLKIT = {"quorvel_wx": WX, "quorvel_gl": GL}
PALABRAS_ENLACE = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES",
                   "debug", "optimized", "general"}


class Tabla:
    def __init__(self):
        self.capas = {nombre: (nivel, flechas, toolkits) for nombre, nivel, flechas, toolkits in CAPAS}
        self.alcance = {nombre: self._alcanza(flechas) for nombre, (_, flechas, _) in self.capas.items()}

    def _alcanza(self, flechas):
        vistas, pendientes = set(), list(flechas)
        while pendientes:
            capa = pendientes.pop()
            if capa not in vistas:
                vistas.add(capa)
                pendientes.extend(self.capas[capa][1])
        return vistas

    def errores(self):
        """Faults of the table itself: an arrow to an unknown layer, or one
        that does not point down."""
        faltas = []
        for nombre, (nivel, flechas, _) in self.capas.items():
            for destino in flechas:
                if destino not in self.capas:
                    faltas.append(f"layer table: {nombre} points to {destino}, which is no layer")
                elif self.capas[destino][0] >= nivel:
                    faltas.append(f"layer table: {nombre} (level {nivel}) points up to {destino} "
                                  f"(level {self.capas[destino][0]})")
        for patron, flechas, _ in SUBCARPETAS:
            for destino in flechas or []:
                if destino not in self.capas:
                    faltas.append(f"layer table: {patron} points to {destino}, which is no layer")
        return faltas

    def capa_de(self, ruta):
        """The layer of a path relative to the root (the longest layer folder
        that holds it), or None."""
        partes = ruta.split("/")
        for n in range(len(partes), 0, -1):
            candidata = "/".join(partes[:n])
            if candidata in self.capas:
                return candidata
        return None

    def regla(self, ruta):
        """What a library file or folder may use: (layer, own folder, layers
        reached, toolkits), or None when it is free (benchmarks, unknown)."""
        capa = self.capa_de(ruta)
        if capa is None:
            return None
        propia, alcance, toolkits = capa, self.alcance[capa], self.capas[capa][2]
        partes = ruta.split("/")
        for patron, flechas, tk in SUBCARPETAS:
            n = patron.count("/") + 1
            if len(partes) >= n and fnmatch.fnmatchcase("/".join(partes[:n]), patron):
                toolkits = tk
                if flechas is not None:
                    propia = "/".join(partes[:n])
                    alcance = self._alcanza(flechas)
                break
        return capa, propia, alcance, toolkits

    def permitido(self, regla, destino):
        """Whether a file or target under the rule may use the path `destino`."""
        capa, propia, alcance, _ = regla
        capa_destino = self.capa_de(destino)
        if capa_destino is None:
            return True
        if capa_destino == capa and (propia == capa or destino == propia or destino.startswith(propia + "/")):
            return True
        return capa_destino in alcance

    def carpetas_superiores(self):
        return {c.split("/")[0] for c in self.capas} | {p.split("/")[0] for p, _, _ in SUBCARPETAS} | LIBRES


def es_de_pruebas(ruta):
    return "tests" in ruta.split("/")


def carpetas_de_codigo(raiz):
    """The library folders of the tree: every folder but hidden, build and
    test ones."""
    for dirpath, dirnames, ficheros in os.walk(raiz):
        dirnames[:] = sorted(d for d in dirnames if d != "tests" and not d.startswith((".", "build")))
        yield dirpath, sorted(ficheros)


def revisa_inclusiones(raiz, tabla):
    faltas = []
    superiores = tabla.carpetas_superiores()
    for dirpath, ficheros in carpetas_de_codigo(raiz):
        rel_dir = os.path.relpath(dirpath, raiz).replace(os.sep, "/")
        regla = tabla.regla(rel_dir) if rel_dir != "." else None
        if regla is None or rel_dir.split("/")[0] in LIBRES:
            continue
        for nombre in ficheros:
            if not nombre.endswith(FUENTES):
                continue
            rel = f"{rel_dir}/{nombre}"
            with open(os.path.join(dirpath, nombre), encoding="utf-8", errors="replace") as f:
                for n, linea in enumerate(f, 1):
                    m = INCLUDE.match(linea)
                    if not m:
                        continue
                    delimitador, destino = m.groups()
                    primera = destino.split("/")[0]
                    toolkit = CABECERAS_TOOLKIT.get(primera) if delimitador == "<" else None
                    if toolkit is not None:
                        if toolkit not in regla[3]:
                            faltas.append(f"{rel}:{n}: {toolkit} include in a folder without it: {linea.strip()}")
                        continue
                    if "/" not in destino:
                        continue  # a header of its own folder, or of the system
                    if primera in superiores:
                        en_arbol = destino
                    elif delimitador == '"':
                        # Relative to the file: where it lands counts.
                        en_arbol = os.path.relpath(os.path.normpath(os.path.join(dirpath, destino)), raiz)
                        en_arbol = en_arbol.replace(os.sep, "/")
                    else:
                        continue  # a system header
                    if not tabla.permitido(regla, en_arbol.rsplit("/", 1)[0]):
                        faltas.append(f"{rel}:{n}: includes {en_arbol}, against the layer order")
    return faltas


def comandos_cmake(texto):
    """The commands of a CMake file as (name, arguments, line), comments
    removed; quoted arguments lose their quotes."""
    limpio, i, comillas = [], 0, False
    while i < len(texto):
        c = texto[i]
        if comillas:
            if c == "\\" and i + 1 < len(texto):
                limpio.append(texto[i:i + 2])
                i += 2
                continue
            comillas = c != '"'
        elif c == '"':
            comillas = True
        elif c == "#":
            fin = texto.find("\n", i)
            i = len(texto) if fin == -1 else fin
            continue
        limpio.append(c)
        i += 1
    limpio = "".join(limpio)
    # Command names are looked for outside quoted texts.
    mascara = re.sub(r'"(?:\\.|[^"\\])*"', lambda t: " " * len(t.group(0)), limpio)
    for m in re.finditer(r"\b([A-Za-z_][A-Za-z0-9_]*)\s*\(", mascara):
        profundidad, j = 1, m.end()
        while j < len(mascara) and profundidad:
            profundidad += {"(": 1, ")": -1}.get(mascara[j], 0)
            j += 1
        argumentos = re.findall(r'"((?:\\.|[^"\\])*)"|([^\s()]+)', limpio[m.end():j - 1])
        yield m.group(1).lower(), [a or b for a, b in argumentos], limpio.count("\n", 0, m.start()) + 1


def expande(comandos):
    """The commands with the variables that the file sets or loops over put
    in: set() gives a variable its values, and the commands of a foreach()
    over a list of items (or IN LISTS/ITEMS) come once for each item, so a
    target named by a variable (a foreach that makes a library per name) is
    seen under each of its names. An argument that is only a list variable
    becomes its items; a variable the file never gives stays as it is.
    Conditions are not followed: the last set() of a name counts."""
    variables = {}
    comandos = list(comandos)

    def sustituye(args):
        r = []
        for a in args:
            m = re.fullmatch(r"\$\{([A-Za-z0-9_]+)\}", a)
            if m and m.group(1) in variables:
                r += variables[m.group(1)]
                continue
            r.append(re.sub(r"\$\{([A-Za-z0-9_]+)\}",
                            lambda v: ";".join(variables[v.group(1)]) if v.group(1) in variables else v.group(0), a))
        return r

    def recorre(inicio, fin):
        i = inicio
        while i < fin:
            orden, args, n = comandos[i]
            if orden == "foreach":
                profundidad, j = 1, i + 1
                while j < fin and profundidad:
                    profundidad += {"foreach": 1, "endforeach": -1}.get(comandos[j][0], 0)
                    j += 1
                cierre = j - 1 if profundidad == 0 else fin
                args = sustituye(args)
                if args and "RANGE" not in args[1:2]:
                    nombre, resto = args[0], args[1:]
                    if resto[:1] == ["IN"]:
                        items, modo = [], None
                        for a in resto[1:]:
                            if a in ("LISTS", "ITEMS"):
                                modo = a
                            elif modo == "ITEMS":
                                items.append(a)
                            elif modo == "LISTS":
                                items += variables.get(a, [])
                    else:
                        items = resto
                    previo = variables.get(nombre)
                    for item in items:
                        variables[nombre] = [item]
                        yield from recorre(i + 1, cierre)
                    if previo is None:
                        variables.pop(nombre, None)
                    else:
                        variables[nombre] = previo
                i = cierre + 1
                continue
            args = sustituye(args)
            if orden == "set" and args:
                valores = []
                for a in args[1:]:
                    if a in ("CACHE", "PARENT_SCOPE"):
                        break
                    valores += [v for v in a.split(";") if v]
                variables[args[0]] = valores
            elif orden == "list" and len(args) >= 2 and args[0] == "APPEND":
                variables.setdefault(args[1], []).extend(args[2:])
            yield orden, args, n
            i += 1

    yield from recorre(0, len(comandos))


def lee_cmake(raiz):
    """The targets of the tree's CMake files: {name: (folder, test, file, line)}
    and the links [(target, library, file, line)]."""
    objetivos, enlaces = {}, []
    for dirpath, dirnames, ficheros in os.walk(raiz):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith((".", "build")))
        rel_dir = os.path.relpath(dirpath, raiz).replace(os.sep, "/")
        if rel_dir == ".":
            dirnames[:] = [d for d in dirnames if d not in SIN_CODIGO | LIBRES]
            continue
        if os.path.exists(os.path.join(dirpath, "CMakeCache.txt")):
            dirnames[:] = []
            continue
        for nombre in sorted(ficheros):
            if nombre != "CMakeLists.txt" and not nombre.endswith(".cmake"):
                continue
            rel = f"{rel_dir}/{nombre}"

            def carpeta(ruta):
                ruta = ruta.replace("${CMAKE_CURRENT_SOURCE_DIR}", rel_dir).replace("${CMAKE_CURRENT_LIST_DIR}", rel_dir)
                for variable in ("${PROJECT_SOURCE_DIR}/", "${CMAKE_SOURCE_DIR}/"):
                    if ruta.startswith(variable):
                        ruta = ruta[len(variable):]
                        break
                else:
                    if not ruta.startswith(rel_dir + "/") and ruta != rel_dir:
                        ruta = f"{rel_dir}/{ruta}"
                return os.path.normpath(ruta).replace(os.sep, "/")

            with open(os.path.join(dirpath, nombre), encoding="utf-8", errors="replace") as f:
                texto = f.read()
            for orden, args, n in expande(comandos_cmake(texto)):
                if not args or "${" in args[0] or "$<" in args[0]:
                    continue
                objetivo = args[0]
                if orden == "quorvel_library":
                    sitio = rel_dir
                    if "SOURCES_DIR" in args and args.index("SOURCES_DIR") + 1 < len(args):
                        sitio = carpeta(args[args.index("SOURCES_DIR") + 1])
                    objetivos[objetivo] = (sitio, es_de_pruebas(sitio), rel, n)
                    enlaces += [(objetivo, b, rel, n) for b in palabras_tras(args, "LIBS")]
                elif orden == "quorvel_program":
                    fuentes = palabras_tras(args, "SOURCES")
                    sitio = os.path.dirname(carpeta(fuentes[0])) if fuentes else rel_dir
                    objetivos[objetivo] = (sitio, es_de_pruebas(sitio), rel, n)
                    enlaces += [(objetivo, b, rel, n) for b in palabras_tras(args, "LIBS")]
                elif orden in ("quorvel_tests", "quorvel_bench"):
                    objetivos[objetivo] = (rel_dir, True, rel, n)
                elif orden in ("add_library", "add_executable"):
                    if "ALIAS" in args or "IMPORTED" in args:
                        continue
                    fuentes = [a for a in args[1:] if a.endswith(FUENTES)]
                    sitio = os.path.dirname(carpeta(fuentes[0])) if fuentes else rel_dir
                    objetivos[objetivo] = (sitio, es_de_pruebas(sitio), rel, n)
                elif orden == "target_link_libraries":
                    enlaces += [(objetivo, b, rel, n) for b in args[1:] if b not in PALABRAS_ENLACE]
    return objetivos, enlaces


def palabras_tras(args, clave):
    """The arguments after the keyword up to the next upper-case keyword."""
    if clave not in args:
        return []
    r = []
    for a in args[args.index(clave) + 1:]:
        if re.fullmatch(r"[A-Z_]+", a):
            break
        r.append(a)
    return r


def toolkit_de_biblioteca(biblioteca):
    """The toolkit a link library is, or None."""
    toolkit = BIBLIOTECAS_TOOLKIT.get(biblioteca)
    if toolkit is None and (biblioteca.startswith("OpenGL::") or "FTGL" in biblioteca):
        toolkit = GL
    return toolkit


def toolkits_enlazados(objetivos, enlaces):
    """The windows toolkit each target of the tree brings along its link
    lines: its own wx libraries and those of every target it links, one step
    or more. GL is not followed: a GL library draws nothing without a window
    (the tunnel model's tessellator needs no context), so what it brings
    along is no window."""
    directos = {}
    for objetivo, biblioteca, _, _ in enlaces:
        directos.setdefault(objetivo, set()).add(biblioteca)
    memo = {}

    def de(objetivo, en_curso):
        if objetivo in memo:
            return memo[objetivo]
        if objetivo in en_curso:
            return set()
        en_curso.add(objetivo)
        r = set()
        for biblioteca in directos.get(objetivo, ()):
            toolkit = toolkit_de_biblioteca(biblioteca)
            if toolkit == WX:
                r.add(toolkit)
            elif toolkit is not None:
                continue
            elif biblioteca in objetivos:
                r |= de(biblioteca, en_curso)
        en_curso.discard(objetivo)
        memo[objetivo] = r
        return r

    return {objetivo: de(objetivo, set()) for objetivo in objetivos}


def revisa_enlaces(raiz, tabla):
    faltas = []
    objetivos, enlaces = lee_cmake(raiz)
    traen = toolkits_enlazados(objetivos, enlaces)
    for objetivo, biblioteca, fichero, n in enlaces:
        if objetivo not in objetivos or "${" in biblioteca or "$<" in biblioteca:
            continue
        sitio, de_pruebas, _, _ = objetivos[objetivo]
        regla = tabla.regla(sitio)
        if de_pruebas or regla is None or sitio.split("/")[0] in LIBRES:
            continue
        toolkit = toolkit_de_biblioteca(biblioteca)
        if toolkit is not None:
            if toolkit not in regla[3]:
                faltas.append(f"{fichero}:{n}: {objetivo} ({sitio}) links {biblioteca}, a {toolkit} library, "
                              f"in a folder without it")
            continue
        if biblioteca not in objetivos:
            continue
        if not tabla.permitido(regla, objetivos[biblioteca][0]):
            faltas.append(f"{fichero}:{n}: {objetivo} ({sitio}) links {biblioteca} "
                          f"({objetivos[biblioteca][0]}), against the layer order")
        for toolkit in sorted(traen[biblioteca] - regla[3]):
            faltas.append(f"{fichero}:{n}: {objetivo} ({sitio}) links {biblioteca}, which brings {toolkit}, "
                          f"in a folder without it")
    return faltas


def revisa_carpetas(raiz, tabla):
    """Top folders that hold code but are in no row of the table."""
    faltas = []
    conocidas = tabla.carpetas_superiores() | SIN_CODIGO
    for nombre in sorted(os.listdir(raiz)):
        ruta = os.path.join(raiz, nombre)
        if not os.path.isdir(ruta) or nombre.startswith((".", "build")) or nombre in conocidas:
            continue
        if os.path.exists(os.path.join(ruta, "CMakeCache.txt")):
            continue  # a build folder of another name
        for dirpath, _, ficheros in os.walk(ruta):
            if any(f == "CMakeLists.txt" or f.endswith(FUENTES) for f in ficheros):
                faltas.append(f"{nombre}/: a top folder with code that is not in the layer table")
                break
    return faltas


def revisa(raiz):
    tabla = Tabla()
    errores = tabla.errores()
    if errores:
        return errores
    return revisa_carpetas(raiz, tabla) + revisa_inclusiones(raiz, tabla) + revisa_enlaces(raiz, tabla)


def grafo():
    """The layers top down, each with its arrows; layers of one level stand
    side by side."""
    tabla = Tabla()
    lineas = ["Layers, top down; a layer uses its own folder and what its arrows reach:"]
    for nivel in sorted({n for _, n, _, _ in CAPAS}, reverse=True):
        for nombre, n, flechas, toolkits in CAPAS:
            if n != nivel:
                continue
            marca = "+".join(sorted(toolkits)) if toolkits else "no toolkit"
            destino = ", ".join(flechas) if flechas else "-"
            lineas.append(f"{nivel:>3}  {nombre:<20} -> {destino:<38} [{marca}]")
    for patron, flechas, toolkits in SUBCARPETAS:
        marca = "+".join(sorted(toolkits)) if toolkits else "no toolkit"
        destino = ", ".join(flechas) if flechas is not None else "(its layer's arrows)"
        lineas.append(f"     {patron:<18} within {tabla.capa_de(patron.replace('*', 'x')) or '?'}: -> {destino} [{marca}]")
    errores = tabla.errores()
    return lineas + errores, 1 if errores else 0


def ejecuta(revisa, faltas_en, sin_faltas):
    """Runs a check of the tree named on the command line (by default the
    repository): prints each fault and a summary; 1 when there is any."""
    raiz = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    faltas = revisa(os.path.abspath(raiz))
    for f in faltas:
        print(f)
    if faltas:
        print(f"{len(faltas)} {faltas_en}")
        return 1
    print(sin_faltas)
    return 0


def main():
    if "--graph" in sys.argv[1:]:
        lineas, rc = grafo()
        print("\n".join(lineas))
        return rc
    return ejecuta(revisa, "uses against the layer order",
                   "Dependencies run one way: no include or link against the layer order")


if __name__ == "__main__":
    sys.exit(main())
