package com.tarvelo.wrapper;

import java.util.ArrayList;
import java.util.List;

/** A stand-in for the shell: records every call it receives, and can send the banner notices. */
public class CreativeWrapper {
    public static final List<String> calls = new ArrayList<>();

    static {
        String lib = System.getProperty("velmira.bridge");
        if (lib != null) System.load(lib);  // binds the two natives by their exported names
    }

    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    private static synchronized void record(String s) { calls.add(s); }

    public static void showBanner() { record("showBanner"); }
    public static void hideBanner() { record("hideBanner"); }
    public static void showInterstitial() { record("showInterstitial"); }
    public static void showCloseAdsMust() { record("showCloseAdsMust"); }
    public static void logEvent(String name) { record("logEvent " + name); }
    public static void showRate() { record("showRate"); }
    public static void showMore() { record("showMore"); }
    public static void showMail() { record("showMail"); }
    public static void showFacebook() { record("showFacebook"); }
    public static void showTwitter() { record("showTwitter"); }
    public static void copyScreenShot() { record("copyScreenShot"); }
    /** Throws, as a shell might: the game must carry on with nothing pending. */
    public static void throwing() { throw new IllegalStateException("from the shell"); }

    public static native void onBannerAdsLoaded();
    public static native void onBannerAdsFailedToLoad();

    /** Sends a banner notice from a thread of the shell's own and waits for it. */
    public static void noticeFromAnotherThread(boolean loaded) throws InterruptedException {
        Thread t = new Thread(() -> {
            if (loaded) onBannerAdsLoaded(); else onBannerAdsFailedToLoad();
        });
        t.start();
        t.join();
    }
}
