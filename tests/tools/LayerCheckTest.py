"""The layer check run over small trees written for each case."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "tools" / "check-layers"

HEADERS = {
    "src/platform/Clock.h": "#pragma once\n",
    "src/morse/Player.h": '#pragma once\n\n#include "platform/Clock.h"\n',
    "src/keying/Key.h": '#pragma once\n\n#include "morse/Player.h"\n',
    "src/content/Script.h": '#pragma once\n\n#include "keying/Key.h"\n',
    "src/exercise/Controller.h": "#pragma once\n",
    "src/ui/widgets/Switch.h": "#pragma once\n",
    "src/ui/standard/Layout.h": "#pragma once\n",
    "src/scenes/Sea.h": "#pragma once\n",
    "tools/shots/Tour.h": "#pragma once\n",
}

# Every layer including what it may: its own folder (also without a path), the folders below
# it, the siblings in their order, the generic widgets from a layout, Qt headers and files that
# only the build generates.
LEGAL_TREE = HEADERS | {
    "src/morse/Player.cpp": '#include "Player.h"\n\n#include <QString>\n#include "Player.moc"\n',
    "src/exercise/Controller.cpp": '#include "content/Script.h"\n#include "keying/Key.h"\n'
    '#include "morse/Player.h"\n// #include "ui/standard/Layout.h"\n',
    "src/ui/standard/Layout.cpp": '#include "exercise/Controller.h"\n#include "ui/widgets/Switch.h"\n',
    "src/scenes/Sea.cpp": '#include "ui/standard/Layout.h"\n#include <content/Script.h>\n',
    "app/main.cpp": '#include "scenes/Sea.h"\n#include "platform/Clock.h"\n',
}

UPWARD_TREE = HEADERS | {
    "src/morse/Player.cpp": '#include "morse/Player.h"\n#include "platform/Clock.h"\n'
    '#include "exercise/Controller.h"\n',
}


def run_check(tree):
    with tempfile.TemporaryDirectory() as root:
        for relative, text in tree.items():
            path = Path(root) / relative
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        result = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
        return result.returncode, result.stdout.splitlines()


class LayerCheckTest(unittest.TestCase):
    def test_a_tree_that_keeps_its_layers_passes_silently(self):
        self.assertEqual(run_check(LEGAL_TREE), (0, []))

    def test_an_include_that_goes_up_a_layer_is_reported_with_file_and_line(self):
        code, lines = run_check(UPWARD_TREE)
        self.assertEqual(code, 1)
        self.assertEqual(len(lines), 1)
        self.assertTrue(lines[0].startswith("src/morse/Player.cpp:3: "), lines[0])
        self.assertIn("exercise/Controller.h", lines[0])

    def test_each_forbidden_include_is_reported_and_each_allowed_one_passes(self):
        # (including file, include line, reported)
        cases = [
            ("src/morse/Extra.cpp", '#include "ui/widgets/Switch.h"', True),
            ("src/keying/Extra.cpp", '#include "content/Script.h"', True),
            ("src/content/Extra.cpp", '#include "exercise/Controller.h"', True),
            ("src/exercise/Extra.cpp", '#include "scenes/Sea.h"', True),
            ("src/ui/widgets/Extra.cpp", '#include "ui/standard/Layout.h"', True),
            ("src/platform/Extra.h", "#include <morse/Player.h>", True),
            ("src/platform/Extra.cpp", '  #  include "morse/Player.h"', True),
            ("src/content/Extra.cpp", '#include "keying/Key.h"', False),
            ("src/exercise/Extra.cpp", '#include "content/Script.h"', False),
            ("src/ui/standard/Extra.cpp", '#include "../widgets/Switch.h"', False),
            ("src/scenes/Extra.cpp", '#include "ui/standard/Layout.h"', False),
            ("app/Extra.cpp", '#include "shots/Tour.h"', True),
            ("src/scenes/Extra.cpp", '#include "shots/Tour.h"', True),
            ("tools/shots/Extra.cpp", '#include "Tour.h"', False),
            ("tools/shots/Extra.cpp", '#include "scenes/Sea.h"', False),
            ("src/morse/Extra.cpp", '#include "Missing.h"', False),
        ]
        for source, include, reported in cases:
            with self.subTest(source=source, include=include):
                code, lines = run_check(HEADERS | {source: "// first line\n" + include + "\n"})
                if reported:
                    self.assertEqual(code, 1)
                    self.assertEqual(len(lines), 1)
                    self.assertTrue(lines[0].startswith(source + ":2: "), lines[0])
                else:
                    self.assertEqual((code, lines), (0, []))

    def test_a_source_in_a_folder_without_a_layer_is_reported(self):
        code, lines = run_check(HEADERS | {"src/extras/Loose.cpp": '#include "platform/Clock.h"\n'})
        self.assertEqual(code, 1)
        self.assertEqual(len(lines), 1)
        self.assertTrue(lines[0].startswith("src/extras/Loose.cpp:"), lines[0])

    def test_a_root_without_sources_is_refused(self):
        with tempfile.TemporaryDirectory() as root:
            result = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)
        self.assertIn("no src folder", result.stderr)


if __name__ == "__main__":
    unittest.main()
