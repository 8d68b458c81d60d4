import QtQuick
import QtTest
import Ostrel.Platform

Item {
    id: host

    width: 100
    height: 100

    Component {
        id: blurComponent

        BlurBackground {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "BlurBackground"

        function lightness(color) {
            return (color.r + color.g + color.b) / 3;
        }

        function test_materialsLetTheBackdropShowThrough_data() {
            return [
                { tag: "light", material: BlurBackground.Light },
                { tag: "extra light", material: BlurBackground.ExtraLight },
                { tag: "dark", material: BlurBackground.Dark },
                { tag: "ultra thin", material: BlurBackground.UltraThin },
                { tag: "thin", material: BlurBackground.Thin },
                { tag: "regular", material: BlurBackground.Regular },
                { tag: "thick", material: BlurBackground.Thick },
            ];
        }

        function test_materialsLetTheBackdropShowThrough(data) {
            let blur = createTemporaryObject(blurComponent, host, { material: data.material });
            verify(blur.color.a > 0 && blur.color.a < 1, "translucent, neither hidden nor opaque");
        }

        function test_noEffectShowsNothing() {
            let blur = createTemporaryObject(blurComponent, host, { material: BlurBackground.None });
            compare(blur.color.a, 0);
        }

        function test_lightAndDarkDiffer() {
            let light = createTemporaryObject(blurComponent, host, { material: BlurBackground.Light });
            let dark = createTemporaryObject(blurComponent, host, { material: BlurBackground.Dark });
            verify(lightness(light.color) > 0.9);
            verify(lightness(dark.color) < 0.2);
        }

        function test_thickerMaterialsHideMore() {
            let order = [BlurBackground.UltraThin, BlurBackground.Thin, BlurBackground.Regular, BlurBackground.Thick];
            let previous = 0;
            for (let material of order) {
                let blur = createTemporaryObject(blurComponent, host, { material: material });
                verify(blur.color.a > previous, "material " + material);
                previous = blur.color.a;
            }
        }
    }
}
