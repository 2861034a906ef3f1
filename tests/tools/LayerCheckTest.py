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
    "src/progress/History.h": '#pragma once\n\n#include "content/Script.h"\n',
    "src/exercise/Controller.h": "#pragma once\n",
    "src/ui/widgets/Switch.h": "#pragma once\n",
    "src/ui/style/Look.h": "#pragma once\n",
    "src/ui/keyboard/Keys.h": "#pragma once\n",
    "src/ui/progress/Chart.h": "#pragma once\n",
    "src/ui/standard/Layout.h": "#pragma once\n",
    "src/ui/mobile/Touch.h": "#pragma once\n",
    "src/ui/layout/Manager.h": "#pragma once\n",
    "src/scenes/Sea.h": "#pragma once\n",
    "tools/shots/Tour.h": "#pragma once\n",
}

# Every layer including what it may: its own folder (also without a path), the folders below
# it, the layers above the engine in their order, each interface folder the ones ranked below
# it, Qt headers and files that only the build generates.
LEGAL_TREE = HEADERS | {
    "src/morse/Player.cpp": '#include "Player.h"\n\n#include <QString>\n#include "Player.moc"\n',
    "src/exercise/Controller.cpp": '#include "content/Script.h"\n#include "keying/Key.h"\n'
    '#include "morse/Player.h"\n#include "progress/History.h"\n// #include "ui/standard/Layout.h"\n',
    "src/ui/widgets/Switch.cpp": '#include "Switch.h"\n#include "exercise/Controller.h"\n',
    "src/ui/keyboard/Keys.cpp": '#include "ui/style/Look.h"\n#include "ui/widgets/Switch.h"\n',
    "src/ui/standard/Layout.cpp": '#include "exercise/Controller.h"\n#include "ui/widgets/Switch.h"\n'
    '#include "ui/keyboard/Keys.h"\n#include "ui/progress/Chart.h"\n',
    "src/ui/mobile/Touch.cpp": '#include "../keyboard/Keys.h"\n#include "ui/style/Look.h"\n',
    "src/ui/layout/Manager.cpp": '#include "ui/standard/Layout.h"\n#include "ui/mobile/Touch.h"\n',
    "src/scenes/Sea.cpp": '#include "ui/widgets/Switch.h"\n#include "ui/style/Look.h"\n'
    "#include <content/Script.h>\n",
    "app/main.cpp": '#include "scenes/Sea.h"\n#include "ui/layout/Manager.h"\n'
    '#include "platform/Clock.h"\n',
}

UPWARD_TREE = HEADERS | {
    "src/morse/Player.cpp": '#include "morse/Player.h"\n#include "platform/Clock.h"\n'
    '#include "exercise/Controller.h"\n',
}

KNOWN = "tools/layer-findings-known.txt"
UPWARD = "src/morse includes exercise/Controller.h, which lies above it in src/exercise"
MOBILE_UP = "src/ui/mobile includes ui/layout/Manager.h, which lies above it in src/ui/layout"
PROGRESS_UP = "src/progress includes exercise/Controller.h, which lies above it in src/exercise"
EXERCISE_CYCLE = "cycle: src/exercise, src/progress reach each other through their includes"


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
            ("src/scenes/Extra.cpp", '#include "ui/standard/Layout.h"', True),
            ("src/ui/keyboard/Extra.cpp", '#include "ui/layout/Manager.h"', True),
            ("src/ui/standard/Extra.cpp", '#include "ui/layout/Manager.h"', True),
            ("src/ui/widgets/Extra.cpp", '#include "ui/progress/Chart.h"', True),
            ("src/scenes/Extra.cpp", '#include "ui/widgets/Switch.h"', False),
            ("src/ui/layout/Extra.cpp", '#include "ui/mobile/Touch.h"', False),
            ("app/Extra.cpp", '#include "shots/Tour.h"', True),
            ("src/scenes/Extra.cpp", '#include "shots/Tour.h"', True),
            ("tools/shots/Extra.cpp", '#include "Tour.h"', False),
            ("tools/shots/Extra.cpp", '#include "scenes/Sea.h"', False),
            ("src/morse/Extra.cpp", '#include "Missing.h"', False),
        ]
        for source, include, reported in cases:
            with self.subTest(source=source, include=include):
                code, lines = run_check(HEADERS | {source: "// first line\n" + include + "\n"})
                # An include back down the chain of HEADERS also closes a cycle, which has its own test.
                lines = [line for line in lines if not line.startswith("cycle: ")]
                if reported:
                    self.assertEqual(code, 1)
                    self.assertEqual(len(lines), 1)
                    self.assertTrue(lines[0].startswith(source + ":2: "), lines[0])
                else:
                    self.assertEqual((code, lines), (0, []))

    def test_an_include_between_sibling_folders_is_reported(self):
        # (including file, include line, the folder beside it)
        cases = [
            ("src/ui/standard/Extra.cpp", '#include "ui/mobile/Touch.h"', "src/ui/mobile"),
            ("src/ui/mobile/Extra.h", '#include "ui/standard/Layout.h"', "src/ui/standard"),
            ("src/ui/style/Extra.cpp", '#include "ui/widgets/Switch.h"', "src/ui/widgets"),
            ("src/ui/widgets/Extra.cpp", '#include "../style/Look.h"', "src/ui/style"),
            ("src/ui/keyboard/Extra.cpp", '#include "ui/progress/Chart.h"', "src/ui/progress"),
            ("src/scenes/Extra.cpp", '#include "ui/keyboard/Keys.h"', "src/ui/keyboard"),
        ]
        for source, include, sibling in cases:
            with self.subTest(source=source, include=include):
                code, lines = run_check(HEADERS | {source: "// first line\n" + include + "\n"})
                self.assertEqual(code, 1)
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith(source + ":2: "), lines[0])
                self.assertIn("beside it in " + sibling, lines[0])

    def test_progress_including_the_exercise_layer_is_reported(self):
        tree = HEADERS | {
            "src/progress/Record.h": '#pragma once\n\n#include "exercise/Controller.h"\n',
            "src/exercise/Controller.cpp": '#include "progress/History.h"\n',
        }
        self.assertEqual(run_check(tree), (1, ["src/progress/Record.h:3: " + PROGRESS_UP, EXERCISE_CYCLE]))

    def test_a_cycle_among_three_folders_is_named_once(self):
        # layout -> standard is allowed on its own; the circle through mobile is what is named.
        tree = HEADERS | {
            "src/ui/layout/Manager.cpp": '#include "ui/standard/Layout.h"\n',
            "src/ui/standard/Layout.cpp": '#include "ui/mobile/Touch.h"\n#include "ui/keyboard/Keys.h"\n',
            "src/ui/mobile/Touch.cpp": '#include "ui/layout/Manager.h"\n',
            "src/ui/mobile/TouchMore.cpp": '#include "ui/layout/Manager.h"\n'
            '#include "ui/standard/Layout.h"\n',
            # A second circle, apart from the first, gets its own line.
            "src/scenes/Sea.cpp": '#include "ui/progress/Chart.h"\n',
            "src/ui/progress/Chart.cpp": '#include "scenes/Sea.h"\n',
        }
        code, lines = run_check(tree)
        self.assertEqual(code, 1)
        # Six includes reach above their rank or beside it; the two circles follow them, once each.
        self.assertEqual(len(lines), 6 + 2, lines)
        self.assertEqual(
            lines[-2:],
            [
                "cycle: src/scenes, src/ui/progress reach each other through their includes",
                "cycle: src/ui/layout, src/ui/mobile, src/ui/standard"
                " reach each other through their includes",
            ],
        )

    def test_a_known_finding_does_not_fail_but_a_stale_one_does(self):
        tree = UPWARD_TREE | {"src/ui/mobile/Touch.cpp": '#include "ui/layout/Manager.h"\n'}
        # The list names a finding by file and message; the line number moves with every edit.
        upward, mobile = "src/morse/Player.cpp: " + UPWARD, "src/ui/mobile/Touch.cpp: " + MOBILE_UP
        stale = (
            "src/keying/Key.h: src/keying includes exercise/Controller.h,"
            " which lies above it in src/exercise"
        )
        known_upward = "known: src/morse/Player.cpp:3: " + UPWARD
        known_mobile = "known: src/ui/mobile/Touch.cpp:1: " + MOBILE_UP
        # (known list, exit code, lines printed)
        cases = [
            (f"# what is left to mend\n\n{upward}\n{mobile}\n", 0, [known_upward, known_mobile]),
            (f"{mobile}\n", 1, [known_mobile, "src/morse/Player.cpp:3: " + UPWARD]),
            (
                f"{upward}\n{stale}\n{mobile}\n",
                1,
                [known_upward, known_mobile, f"{KNOWN}:2: no longer found, strike it: {stale}"],
            ),
            (
                f"{upward}\n{upward}\n{mobile}\n",
                1,
                [known_upward, known_mobile, f"{KNOWN}:2: no longer found, strike it: {upward}"],
            ),
        ]
        for known, code, lines in cases:
            with self.subTest(known=known):
                self.assertEqual(run_check(tree | {KNOWN: known}), (code, lines))

    def test_a_known_cycle_passes_until_it_is_broken(self):
        circle = {
            "src/progress/Record.h": '#include "exercise/Controller.h"\n',
            "src/exercise/Controller.cpp": '#include "progress/Record.h"\n',
        }
        known = {KNOWN: f"src/progress/Record.h: {PROGRESS_UP}\n{EXERCISE_CYCLE}\n"}
        self.assertEqual(run_check(HEADERS | circle | known)[0], 0)
        broken = circle | {"src/exercise/Controller.cpp": "// no longer includes the history\n"}
        self.assertEqual(
            run_check(HEADERS | broken | known),
            (
                1,
                [
                    "known: src/progress/Record.h:1: " + PROGRESS_UP,
                    f"{KNOWN}:2: no longer found, strike it: {EXERCISE_CYCLE}",
                ],
            ),
        )

    def test_a_source_in_a_folder_without_a_layer_is_reported(self):
        for loose in ("src/extras/Loose.cpp", "src/ui/extras/Loose.cpp"):
            with self.subTest(source=loose):
                code, lines = run_check(HEADERS | {loose: '#include "platform/Clock.h"\n'})
                self.assertEqual(code, 1)
                self.assertEqual(lines, [loose + ": lies in a folder that has no layer"])

    def test_a_root_without_sources_is_refused(self):
        with tempfile.TemporaryDirectory() as root:
            result = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)
        self.assertIn("no src folder", result.stderr)


if __name__ == "__main__":
    unittest.main()
